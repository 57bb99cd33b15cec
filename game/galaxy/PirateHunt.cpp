#include "game/galaxy/PirateHunt.h"

#include "engine/core/Log.h"

namespace fleet {

void PirateHunt::SpawnNext() { engine::Log::Trace("PirateHunt: SpawnNext"); }
void PirateHunt::MissionCompleted() { engine::Log::Trace("PirateHunt: MissionCompleted"); }
// The hunt itself is still to be built: the mission starts and nothing comes of it.
void PirateHunt::Start() { engine::Log::Trace("PirateHunt: " + DescribeMission(saveObject) + " has no play yet"); }
void PirateHunt::MissionFailed() { engine::Log::Trace("PirateHunt: MissionFailed"); }

}  // namespace fleet
