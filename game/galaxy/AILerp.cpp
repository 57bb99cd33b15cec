#include "game/galaxy/AILerp.h"

#include "engine/core/Log.h"

namespace fleet {

void AILerp::FailSafe2() { engine::Log::Trace("AILerp: FailSafe2"); }
void AILerp::Click() { engine::Log::Trace("AILerp: Click"); }

}  // namespace fleet
