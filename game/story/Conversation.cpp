#include "game/story/Conversation.h"

#include "engine/core/Log.h"

namespace fleet {

void Conversation::WeAreLeavingForNow() { engine::Log::Trace("Conversation: WeAreLeavingForNow"); }

}  // namespace fleet
