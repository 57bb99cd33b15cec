#include "game/galaxy/AILerp.h"

#include "engine/core/Log.h"

namespace fleet {

void AILerp::Click() { engine::Log::Trace("AILerp: Click"); }

}  // namespace fleet
