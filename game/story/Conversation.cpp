#include "game/story/Conversation.h"

#include "engine/core/Log.h"

namespace fleet {

void Conversation::GreetingsOurFellowFriend() { engine::Log::Trace("Conversation: GreetingsOurFellowFriend"); }
void Conversation::WeAreLeavingForNow() { engine::Log::Trace("Conversation: WeAreLeavingForNow"); }

}  // namespace fleet
