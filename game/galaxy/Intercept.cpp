#include "game/galaxy/Intercept.h"

#include "engine/core/Log.h"

namespace fleet {

void Intercept::MissionCompleted() { engine::Log::Trace("Intercept: MissionCompleted"); }
// The interception itself is still to be built: the mission starts and nothing comes of it.
void Intercept::Start() { engine::Log::Trace("Intercept: " + DescribeMission(saveObject) + " has no play yet"); }
void Intercept::MissionFailed() { engine::Log::Trace("Intercept: MissionFailed"); }

}  // namespace fleet
