#pragma once
// A weapon or utility slot of a ship: mounts the module its slot key names.
#include "engine/core/GameObject.h"

namespace fleet {

class TurretSpawner : public engine::Component {
    ENGINE_COMPONENT(TurretSpawner, engine::Component)
public:
    void SpawnTurret();
};

}  // namespace fleet
