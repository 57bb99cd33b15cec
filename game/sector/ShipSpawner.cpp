#include "game/sector/ShipSpawner.h"

#include "engine/core/Log.h"

namespace fleet {

static engine::ResetHook resetStatics([] {
    ShipSpawner::playerStrenght = 0.0f;
    ShipSpawner::enemyFleetJumpedToSceneName.clear();
    ShipSpawner::faction1Strenght = 0.0f;
    ShipSpawner::faction2Strenght = 0.0f;
    ShipSpawner::pirateStrenght = 0.0f;
    ShipSpawner::missionInThisScene = false;
    ShipSpawner::enemiesFollowingPlayer.clear();
});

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

}  // namespace fleet
