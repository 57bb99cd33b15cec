#pragma once
// The sector's loot dropper: credits and modules thrown out of destroyed ships. It names the ship
// the pick-ups fly to and saves the game a second after a module has gone into cargo.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/PageManager.h"

namespace fleet {

class Loot : public engine::Component {
    ENGINE_COMPONENT(Loot, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;

    static constexpr int kRareDraws = 50;
    static constexpr float kLevelLootChance = 0.6f;
    static constexpr int kScatterMin = -10;
    static constexpr int kScatterMax = 10;
    static constexpr int kTurnMin = -50;
    static constexpr int kTurnMax = 50;
    static constexpr float kScatterSeconds = 0.4f;
    static constexpr float kClosestShipSeconds = 2.0f;
    static constexpr float kSaveDelay = 1.0f;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, creditPrefab);
    ENGINE_FIELD(Templates, lootLevel1);
    ENGINE_FIELD(Templates, lootLevel2);
    ENGINE_FIELD(Templates, lootLevel3);
    ENGINE_FIELD(Templates, lootLevel4);
    ENGINE_FIELD(Templates, lootLevel5);
    ENGINE_FIELD(Templates, rareLoots);
    // The last credit pick-up made; pick-ups of its name are credits.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, creditLoot);
    // The ship the pick-ups fly to: the first existing of fleet ships 1 to 3.
    ENGINE_FIELD(engine::Handle<engine::Transform>, closestPlayerShip);
    // Each child is one cargo slot, free while it has no child.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, inventorySlotsParent);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, inventoryPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, loadoutRedDot);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, cargoHoldIsFullError);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);

    // Throws a credit pick-up and, by chance, a module pick-up of the ship's class out of the wreck.
    void SpawnLoots(engine::GameObject* spawnLocation, bool spawnLoots, int shipClass);
    // (Re)starts the delayed save; a burst of pick-ups saves once, a second after the last.
    void Save();
    ENGINE_METHOD(Save);

    // The first cargo slot without a module; nullptr when the hold is full.
    engine::GameObject* FirstFreeSlot() const;

    void Start() override;

private:
    const Templates* LevelLoots(int shipClass) const;
    engine::GameObject* SpawnOne(const engine::GameObject& prefab, const engine::GameObject& spawnLocation);
    engine::Routine Scatter(engine::Handle<engine::GameObject> pickUp, engine::Vector3 from, engine::Vector3 to,
                            engine::Quaternion fromRotation, engine::Quaternion toRotation);
    engine::Routine FindClosestPlayerShip();
    engine::Routine SaveLater();

    RoutineHandle pendingSave;
};

}  // namespace fleet
