#include "game/sector/ShipSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/sector/BuyShipButton.h"

namespace fleet {
namespace {

constexpr std::int32_t kNearSpawnFrom = -140;
constexpr std::int32_t kNearSpawnTo = -91;
constexpr std::int32_t kFarSpawnFrom = 90;
constexpr std::int32_t kFarSpawnTo = 139;

}  // namespace

static engine::ResetHook resetStatics([] {
    ShipSpawner::playerStrenght = 0.0f;
    ShipSpawner::enemyFleetJumpedToSceneName.clear();
    ShipSpawner::faction1Strenght = 0.0f;
    ShipSpawner::faction2Strenght = 0.0f;
    ShipSpawner::pirateStrenght = 0.0f;
    ShipSpawner::missionInThisScene = false;
    ShipSpawner::enemiesFollowingPlayer.clear();
    ShipSpawner::enemyFleetJumpedToSceneName.clear();
    ShipSpawner::enemiesFromPrevScene.clear();
    ShipSpawner::prevSceneEnemyHulls.clear();
    ShipSpawner::prevSceneEnemyShields.clear();
    ShipSpawner::prevSceneEnemyEnergies.clear();
});

void ShipSpawner::Awake() {
    taskFrom.clear();
    // Test scenes without a fleet have no roster.
    if (BuyShipButton* roster = engine::FindObjectOfType<BuyShipButton>(true)) roster->shipSpawner = this;
    spawnPositions.clear();
    for (std::int32_t p = kNearSpawnFrom; p <= kNearSpawnTo; ++p) spawnPositions.push_back(p);
    for (std::int32_t p = kFarSpawnFrom; p <= kFarSpawnTo; ++p) spawnPositions.push_back(p);
}

void ShipSpawner::Start() {
    if (BuyShipButton* roster = engine::FindObjectOfType<BuyShipButton>(true)) roster->SpawnInStart();
}

void ShipSpawner::TaskFailed() {
    engine::Log::Trace("ShipSpawner: TaskFailed");
    taskFrom.clear();
    defeatFaction1Task = false;
    defeatFaction2Task = false;
    defeatPirateTask = false;
    if (taskDetails) taskDetails->SetActive(false);
    if (taskFailedMessage) taskFailedMessage->SetActive(true);
}

void ShipSpawner::CheckIfFactionShipExist() { engine::Log::Trace("ShipSpawner: CheckIfFactionShipExist"); }

void ShipSpawner::StartSpawning() {
    if (missionInThisScene) return;
    engine::Log::Trace("ShipSpawner: StartSpawning");
}

}  // namespace fleet
