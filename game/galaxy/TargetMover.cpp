#include "game/galaxy/TargetMover.h"

#include "engine/core/World.h"

namespace fleet {

static engine::ResetHook resetStatics([] { TargetMover::targetDirExit = {}; });

}  // namespace fleet
