#include "game/combat/UpgradeSpawner.h"

#include "engine/core/Log.h"

namespace fleet {

void UpgradeSpawner::SpawnUpgrades() { engine::Log::Trace("UpgradeSpawner: SpawnUpgrades on " + gameObject().Path()); }

}  // namespace fleet
