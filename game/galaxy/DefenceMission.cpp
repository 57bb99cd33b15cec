#include "game/galaxy/DefenceMission.h"

#include "engine/core/Log.h"

namespace fleet {

void DefenceMission::MissionCompleted() { engine::Log::Trace("DefenceMission: MissionCompleted"); }
// The defence itself is still to be built: the mission starts and nothing comes of it.
void DefenceMission::Start() { engine::Log::Trace("DefenceMission: " + DescribeMission(saveObject) + " has no play yet"); }
void DefenceMission::MissionFailed() { engine::Log::Trace("DefenceMission: MissionFailed"); }

}  // namespace fleet
