/*
 * Ends the escort, by arrival or by loss, and takes the freighter out of the fleet. An arrival
 * waits, then fails if the freighter is gone or the game is over, and otherwise pays the reward.
 * Both outcomes go through CompletedOrFailed, which clears the store keys and the fleet's
 * references to the ship, and then remove the mission's record.
 */
#include "game/galaxy/Escort.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MissionResult.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/MainScript2.h"
#include "game/sector/ShipSelection.h"
#include "game/state/Saves.h"

namespace fleet {

// Falls back to the scene's shared controller when none is found among the parents.
void Escort::Awake() {
    checkForMissions = GetComponentInParent<CheckForMissions>(true);
    if (!checkForMissions) checkForMissions = CheckForMissions::instance;
}

void Escort::MissionCompleted() {
    engine::Log::Trace("Escort: MissionCompleted " + DescribeMission(saveObject));
    StartRoutine(CheckArrival());
}

engine::Routine Escort::CheckArrival() {
    co_await engine::WaitForSeconds(kArrivalDelay);
    ShipController* freighter = BuyShipButton::ship4SC.get();
    if (!freighter) {
        MissionFailed();
        co_return;
    }
    if (missionObjective) missionObjective->SetActive(false);
    if (freighter->mainScript2) freighter->mainScript2->JumpToClosestSector();
    if (GameOverShown(checkForMissions ? checkForMissions->pageManager.get() : nullptr)) {
        MissionFailed();
        co_return;
    }
    if (!saveObject) co_return;
    PayMissionReward(*saveObject, checkForMissions ? checkForMissions->reputation.get() : nullptr,
                     saveObject->faction.value_or(""));
    if (checkForMissions) StartRoutine(checkForMissions->MissionCompMessage(*saveObject));
    // Runs after the payment and message; the record goes last.
    CompletedOrFailed();
    RemoveMissionRecord(*saveObject);
}

void Escort::MissionFailed() {
    engine::Log::Trace("Escort: MissionFailed " + DescribeMission(saveObject));
    // Switched on first, because the routines below are started from this component.
    gameObject().SetActive(true);
    if (BuyShipButton::ship4SC) CountFreighterOut();
    CompletedOrFailed();
    if (missionObjective) missionObjective->SetActive(false);
    if (checkForMissions) StartRoutine(checkForMissions->MissionFailMessage());
    if (saveObject) RemoveMissionRecord(*saveObject);
}

// During a departure the freighter counts as one ship done jumping, once; when it was the last
// one pending, the departure completes with it.
void Escort::CountFreighterOut() {
    ShipController* freighter = BuyShipButton::ship4SC.get();
    if (!freighter || !freighter->mainScript2) return;
    gameObject().SetActive(true);
    StartRoutine(freighter->mainScript2->JumpShipCountFreighter());
}

// A second call finds the keys gone and changes nothing.
void Escort::CompletedOrFailed() {
    auto& bools = Saves::allSaves.bools;
    // This key is the guard for the whole clean-up. Both keys are erased before the freighter is
    // looked up, so the store is cleared even when the ship no longer exists.
    if (!bools.contains(kEscortOnKey)) return;
    bools.erase(kEscortOnKey);
    Saves::allSaves.strings.erase(kFreighterSlotKey);
    ShipController* freighter = BuyShipButton::ship4SC.get();
    if (!freighter) return;
    CountFreighterOut();
    freighter->isPlayerCarrier = false;
    freighter->isEnemyCarrier = true;
    auto& fleet = BuyShipButton::allSC;
    // The list is searched by the value of ship4SC, so the handle must be reset after this line;
    // an emptied handle would no longer match the freighter's entry.
    fleet.erase(std::remove(fleet.begin(), fleet.end(), BuyShipButton::ship4SC), fleet.end());
    BuyShipButton::ship4SC.reset();
    if (ShipSelection* selection = ShipSelection::instance.get()) selection->isShip4Selected = false;
}

}  // namespace fleet
