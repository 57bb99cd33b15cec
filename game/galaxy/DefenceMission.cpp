#include "game/galaxy/DefenceMission.h"

#include "engine/core/Log.h"

namespace fleet {

void DefenceMission::MissionCompleted() { engine::Log::Trace("DefenceMission: MissionCompleted"); }
void DefenceMission::MissionFailed() { engine::Log::Trace("DefenceMission: MissionFailed"); }

}  // namespace fleet
