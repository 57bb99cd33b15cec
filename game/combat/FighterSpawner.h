#pragma once
// A hangar of a ship. The hangars of a ship form a ring: from the first one, each in turn waits
// its launch interval, launches one pooled fighter if it has room in the air, and hands on to the
// next.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace fleet {

class ShipController;

class FighterSpawner : public engine::Component {
    ENGINE_COMPONENT(FighterSpawner, engine::Component)
public:
    // Some player carrier of the run has a hangar.
    static inline bool isPlayerHaveFighterSlot = false;
    // Player hangar slots of this scene that hold a fighter module.
    static inline std::int32_t playerFighterCount = 0;

    // Seconds between launches; the hangar accelerator lowers it from `defaultSpawnAfter`.
    ENGINE_FIELD(float, spawnAfter, 15.0f);
    ENGINE_FIELD(float, defaultSpawnAfter, 15.0f);
    ENGINE_FIELD(engine::Handle<FighterSpawner>, nextSpawner);
    ENGINE_FIELD(bool, isFirstSpawner, false);

    engine::Handle<ShipController> shipController;
    // This hangar's fighters now in the air.
    std::vector<engine::Handle<engine::GameObject>> spawnedFighters;

    // Chooses the player hangar's fighter and starts the chain at the first hangar.
    void SpawnFighter();
    // This hangar's turn of the chain.
    engine::Routine Spawn();

    const std::string& FighterName() const { return fighterName; }
    std::int32_t NumberOfFighters() const { return numberOfFighters; }

    void Awake() override;
    void Start() override;

private:
    static constexpr float kFullWaitSeconds = 2.0f;

    void TakeFighterData(const engine::GameObject& fighter);

    std::int32_t numberOfFighters = 3;
    std::vector<engine::Handle<engine::GameObject>> fighters;
    std::string fighterName;
    std::string key;
    std::string componentSlotNumber;
    bool isPlayerFighter = false;
};

}  // namespace fleet
