/*
 * Runs a pirate hunt as a series of batches, one to a waypoint. Start sets friend and foe, draws
 * the hunt's shape and launches the first batch; SpawnNext launches a further one, and
 * MissionCompleted or MissionFailed closes the hunt. The mission in saveObject must be set before
 * Start, which otherwise stops at once. The batch number carries the progress from one batch to
 * the next, and the ended flag lets the hunt be settled once, by whichever end comes first.
 */
#include "game/galaxy/PirateHunt.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MissionResult.h"
#include "game/sector/EnemyAllyIndicator.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Helper.h"

namespace fleet {

namespace {

// Waypoints lie along the first direction; the second, at right angles to it, takes their random
// sideways shift.
struct HuntLayout {
    engine::Vector3 direction;
    engine::Vector3 secondDirection;
};

constexpr HuntLayout kLayouts[] = {
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}},
};

// One or two, drawn once for the whole hunt.
std::int32_t OneOrTwo() { return engine::Random::Range(1, 3); }

}  // namespace

void PirateHunt::Awake() {
    checkForMissions = GetComponentInParent<CheckForMissions>(true);
    if (!checkForMissions) {
        engine::Log::Error("PirateHunt: no mission controller above " + gameObject().name());
        return;
    }
    shipSpawner = checkForMissions->shipSpawner;
    reputation = checkForMissions->reputation;
}

void PirateHunt::Start() {
    if (!saveObject) {
        engine::Log::Error("PirateHunt: started without a mission");
        return;
    }
    if (missionObjective) missionObjective->SetActive(true);
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) {
        engine::Log::Error("PirateHunt: no faction lists for " + DescribeMission(saveObject));
        return;
    }
    const std::string giver = saveObject->faction.value_or("");
    if (giver == Helper::faction1 || giver == Helper::faction2) {
        lists->MakeAlly(giver);
        if (giver == Helper::faction1) lists->isFaction1Present = true;
        else lists->isFaction2Present = true;
    }
    lists->MakeHostile(saveObject->oppositeFaction.value_or(Helper::pirate));
    lists->isPiratePresent = true;
    // The order is fixed: PlaceWaypoints reads the directions and the waypoint count drawn before
    // it, and SpawnPirates reads the waypoints and counts them down.
    DrawLayout();
    DrawHuntSize();
    PlaceWaypoints();
    ShowMarker(true);
    StartRoutine(SpawnPirates());
}

void PirateHunt::DrawLayout() {
    // Range leaves out its upper end, so this reaches entries 0 to 3; the 4 has to change along
    // with the table.
    const HuntLayout& layout = kLayouts[engine::Random::Range(0, 4)];
    direction = layout.direction;
    secondDirection = layout.secondDirection;
}

void PirateHunt::DrawHuntSize() {
    const std::int32_t difficulty = saveObject->difficulty;
    // Difficulty 1 gives 2 waypoints with 1 pirate each, and 2 gives 2 waypoints with 1 or 2 each.
    // Difficulty 3 gives 2 or 3 waypoints with 1 or 2 each, so 2 to 6 pirates in the hunt.
    numberOfWaypoints = difficulty >= 3 ? OneOrTwo() + 1 : 2;
    numberOfPiratesToSpawn = difficulty <= 1 ? 1 : OneOrTwo();
    // Up to difficulty 2 the ships come from templates 0 and 1, from 3 on from templates 1 and 2.
    // A short list gives fewer: with a single template, difficulty 3 gets none and SpawnPirates
    // logs it.
    const std::size_t first = difficulty >= 3 ? 1 : 0;
    pirateShipTypes.clear();
    for (std::size_t i = first; i < first + 2 && i < piratePrefabs.size(); ++i) pirateShipTypes.push_back(piratePrefabs[i]);
}

void PirateHunt::PlaceWaypoints() {
    waypointLocations.clear();
    for (std::int32_t k = 0; k < numberOfWaypoints; ++k) {
        const float sideways = static_cast<float>(engine::Random::Range(-kSidewaysSpread, kSidewaysSpread));
        // With direction (-1, 0, 0), a distance d and a shift s give the point (-d, s, 0).
        waypointLocations.push_back(direction * kWaypointDistances[k] + secondDirection * sideways);
    }
}

void PirateHunt::ShowMarker(bool shown) {
    if (waypointObj) waypointObj->SetActive(shown);
    if (!waypointIndicator) return;
    if (auto* arrow = waypointIndicator->GetComponent<EnemyAllyIndicator>(); arrow && shown) {
        // The arrow is given the object, not a position, so SpawnPirates can move the marker
        // without setting the target again.
        arrow->target = waypointObj;
        arrow->dontRotate = true;
    }
    waypointIndicator->SetActive(shown);
}

void PirateHunt::SpawnNext() {
    engine::Log::Trace("PirateHunt: SpawnNext " + DescribeMission(saveObject));
    StartRoutine(SpawnPirates());
}

engine::Routine PirateHunt::SpawnPirates() {
    if (spawnBatchNumber < 0 || static_cast<std::size_t>(spawnBatchNumber) >= waypointLocations.size()) {
        engine::Log::Error("PirateHunt: no waypoint left for another batch");
        co_return;
    }
    // The place is copied and the batch number raised before the wait, so a call during the delay
    // takes the next waypoint while this batch keeps its own. With two waypoints the number goes
    // from 0 to 1 to 2, and a third call ends in the test above.
    const engine::Vector3 marker = waypointLocations[static_cast<std::size_t>(spawnBatchNumber)];
    if (waypointObj) waypointObj->transform().SetPosition(marker);
    ++spawnBatchNumber;
    --numberOfWaypoints;
    co_await engine::WaitForSecondsRealtime(kBatchDelay);
    if (pirateShipTypes.empty()) {
        engine::Log::Error("PirateHunt: no pirates to bring for " + DescribeMission(saveObject));
        co_return;
    }
    for (std::int32_t i = 0; i < numberOfPiratesToSpawn; ++i) SpawnPirate(marker);
}

void PirateHunt::SpawnPirate(engine::Vector3 marker) {
    const auto& chosen = pirateShipTypes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pirateShipTypes.size())))];
    if (!chosen) {
        engine::Log::Error("PirateHunt: a pirate template is missing");
        return;
    }
    const float i = static_cast<float>(engine::Random::Range(-kBatchSpread, kBatchSpread));
    const float j = static_cast<float>(engine::Random::Range(-kBatchSpread, kBatchSpread));
    engine::GameObject* copy = engine::Instantiate(*chosen, {marker.x + i, marker.y + j, 0.0f}, engine::Quaternion::identity());
    // Kept off during the setup, so the registration, the waypoint and the link to this hunt are
    // in place when the ship is switched on. A copy without a ShipController stays off and is not
    // counted.
    copy->SetActive(false);
    auto* ship = copy->GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("PirateHunt: the pirate " + copy->name() + " has no ShipController");
        return;
    }
    if (shipSpawner) ShipSpawner::Register(*copy, *shipSpawner);
    ship->pirateHuntMissionWaypoint = marker;
    ship->pirateHunt = this;
    ++pirateCount;
    copy->SetActive(true);
}

void PirateHunt::MissionCompleted() {
    engine::Log::Trace("PirateHunt: MissionCompleted " + DescribeMission(saveObject));
    StartRoutine(CheckCompletion());
}

// The reputation goes to the faction that gave the hunt.
engine::Routine PirateHunt::CheckCompletion() {
    co_await engine::WaitForSeconds(kCompletionDelay);
    if (missionObjective) missionObjective->SetActive(false);
    ShowMarker(false);
    // Tested after the delay, so a game over during it fails the hunt instead of paying for it.
    if (GameOverShown(checkForMissions ? checkForMissions->pageManager.get() : nullptr)) {
        MissionFailed();
        co_return;
    }
    if (ended || !saveObject) co_return;
    // Set before the payment and shared with MissionFailed: a second completion pays nothing, nor
    // does one whose hunt failed during the delay.
    ended = true;
    const std::string side = saveObject->faction == Helper::faction1 ? Helper::faction1 : Helper::faction2;
    PayMissionReward(*saveObject, reputation.get(), side);
    if (checkForMissions) StartRoutine(checkForMissions->MissionCompMessage(*saveObject));
    RemoveMissionRecord(*saveObject);
}

void PirateHunt::MissionFailed() {
    engine::Log::Trace("PirateHunt: MissionFailed " + DescribeMission(saveObject));
    ShowMarker(false);
    if (missionObjective) missionObjective->SetActive(false);
    if (ended) return;
    ended = true;
    if (checkForMissions) StartRoutine(checkForMissions->MissionFailMessage());
    // A failed hunt leaves the save as well, which frees its place among the five missions a
    // player may hold.
    if (saveObject) RemoveMissionRecord(*saveObject);
}

}  // namespace fleet
