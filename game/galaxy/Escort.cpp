#include "game/galaxy/Escort.h"

#include "engine/core/Log.h"

namespace fleet {

void Escort::MissionFailed() { engine::Log::Trace("Escort: MissionFailed"); }

}  // namespace fleet
