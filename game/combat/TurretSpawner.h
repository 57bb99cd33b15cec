#pragma once
// A weapon or utility slot of a ship. When the ship first becomes active it mounts one module at
// its position: on a player carrier the one its save key names (or none), on any other ship the
// one set on the slot or one drawn from the kept object's catalogue.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/ShipController.h"

namespace fleet {

class TurretSpawner : public engine::Component {
    ENGINE_COMPONENT(TurretSpawner, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;

    // Candidate module templates, filled when the slot wakes.
    ENGINE_FIELD(Templates, turrets);
    // Player carriers: the slot's place under its group + 1, and its save key.
    ENGINE_FIELD(std::string, componentSlotNumber);
    ENGINE_FIELD(std::string, key);
    // Weapons (set) or utility modules (clear).
    ENGINE_FIELD(bool, isAttackTurret, false);
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    // AI ships and stations: the module this slot always mounts; empty for a random one.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, spawnThisTurret);

    // Removes the slot's module and mounts the one the save names for the slot now.
    void SpawnTurret();
    ENGINE_METHOD(SpawnTurret);

    void Awake() override;

private:
    void FillCandidates(bool playerCarrier);
    void MountSavedModule();
    void Mount(const engine::GameObject& module);
};

}  // namespace fleet
