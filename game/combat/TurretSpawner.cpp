#include "game/combat/TurretSpawner.h"

#include "engine/core/Log.h"

namespace fleet {

void TurretSpawner::SpawnTurret() { engine::Log::Trace("TurretSpawner: SpawnTurret on " + gameObject().Path()); }

}  // namespace fleet
