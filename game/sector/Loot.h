#pragma once
// The sector's loot dropper: credits and modules thrown out of destroyed ships.
#include "engine/core/GameObject.h"

namespace fleet {

class Loot : public engine::Component {
    ENGINE_COMPONENT(Loot, engine::Component)
public:
    // Throws a credit pick-up and, by chance, a module pick-up of the ship's class out of the wreck.
    void SpawnLoots(engine::GameObject* spawnLocation, bool spawnLoots, int shipClass);
};

}  // namespace fleet
