#pragma once
// An upgrade slot of a ship: mounts the upgrade its slot key names.
#include "engine/core/GameObject.h"

namespace fleet {

class UpgradeSpawner : public engine::Component {
    ENGINE_COMPONENT(UpgradeSpawner, engine::Component)
public:
    void SpawnUpgrades();
};

}  // namespace fleet
