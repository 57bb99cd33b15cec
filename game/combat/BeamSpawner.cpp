#include "game/combat/BeamSpawner.h"

#include "engine/core/World.h"

namespace fleet {

static engine::ResetHook resetStatics([] { BeamSpawner::playerBeamCount = 0; });

}  // namespace fleet
