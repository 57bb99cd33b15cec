#pragma once
// A hangar of a ship: launches fighters from the pool.
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class FighterSpawner : public engine::Component {
    ENGINE_COMPONENT(FighterSpawner, engine::Component)
public:
    // This hangar's fighters now in the air.
    std::vector<engine::Handle<engine::GameObject>> spawnedFighters;
};

}  // namespace fleet
