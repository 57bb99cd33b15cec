#include "game/story/Cinematic.h"

#include "engine/core/Log.h"

namespace fleet {

void Cinematic::Show() { engine::Log::Trace("Cinematic: Show"); }
void Cinematic::Hide() { engine::Log::Trace("Cinematic: Hide"); }
void Cinematic::HidingUI() { engine::Log::Trace("Cinematic: HidingUI"); }
void Cinematic::ShowingUI() { engine::Log::Trace("Cinematic: ShowingUI"); }

}  // namespace fleet
