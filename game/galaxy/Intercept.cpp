#include "game/galaxy/Intercept.h"

#include "engine/core/Log.h"

namespace fleet {

void Intercept::MissionCompleted() { engine::Log::Trace("Intercept: MissionCompleted"); }

}  // namespace fleet
