#include "game/galaxy/TargetMover.h"

#include "engine/core/World.h"
#include "game/galaxy/MapNodes.h"

namespace fleet {

static engine::ResetHook resetTargetMoverStatics([] { TargetMover::targetDirExit = {}; });

MapNodes* TargetMover::TravelTarget() const { return selectedMapNode.get(); }

}  // namespace fleet
