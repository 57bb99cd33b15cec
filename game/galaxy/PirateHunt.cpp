#include "game/galaxy/PirateHunt.h"

#include "engine/core/Log.h"

namespace fleet {

void PirateHunt::SpawnNext() { engine::Log::Trace("PirateHunt: SpawnNext"); }
void PirateHunt::MissionCompleted() { engine::Log::Trace("PirateHunt: MissionCompleted"); }
void PirateHunt::MissionFailed() { engine::Log::Trace("PirateHunt: MissionFailed"); }

}  // namespace fleet
