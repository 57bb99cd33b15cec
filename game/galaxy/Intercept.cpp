#include "game/galaxy/Intercept.h"

#include "engine/core/Log.h"

namespace fleet {

void Intercept::MissionCompleted() { engine::Log::Trace("Intercept: MissionCompleted"); }
void Intercept::MissionFailed() { engine::Log::Trace("Intercept: MissionFailed"); }

}  // namespace fleet
