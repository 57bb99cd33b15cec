#include "game/galaxy/TargetMover.h"

#include "engine/core/World.h"

namespace fleet {

static engine::ResetHook resetTargetMoverStatics([] { TargetMover::targetDirExit = {}; });

}  // namespace fleet
