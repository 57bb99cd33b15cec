/*
 * Runs a sector's defence mission from set-up to result. Start needs the mission already set: it
 * picks the attackers' templates, makes the two sides enemy and ally, and launches the attack
 * routine, which sends in ships that carry a link back to this object. The end comes through
 * MissionCompleted, which waits and checks again before paying, or through MissionFailed. Both
 * paths share the ended flag, so whichever gets there first decides the result and removes the
 * mission's record.
 */
#include "game/galaxy/DefenceMission.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/combat/Station.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MissionResult.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

const std::string kOccupationKey = "VXCinematicOver";
const std::string kOccupationEndedKey = "VXDefeated";

// Decided by the presence of the two keys alone; their values are not read. The state begins with
// the first key and ends once the second exists as well.
bool OccupationLasts() {
    const auto& strings = Saves::allSaves.strings;
    return strings.contains(kOccupationKey) && !strings.contains(kOccupationEndedKey);
}

// A side that matches none of the three names leaves the flags as they are.
void MarkPresent(EnemyAllyList& lists, const std::string& side) {
    if (side == Helper::faction1) lists.isFaction1Present = true;
    else if (side == Helper::faction2) lists.isFaction2Present = true;
    else if (side == Helper::pirate) lists.isPiratePresent = true;
}

// Any side other than faction1 gets the icon of faction2, so call it with one of the two factions;
// ChooseAttackers has ruled out the rest by then.
void ShowOccupationIcon(const PageManager* pageManager, const std::string& side) {
    if (!pageManager) return;
    const engine::Handle<engine::Image>& icon = side == Helper::faction1 ? pageManager->iconFaction1 : pageManager->iconFaction2;
    if (icon) icon->sprite = pageManager->VXIcon;
}

// The four arrival points of the attackers: right, left, up and down of the origin.
engine::Vector3 DrawDirection() {
    static constexpr engine::Vector3 kDirections[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    return kDirections[engine::Random::Range(0, 4)];
}

// The attackers of a difficulty and how many of the list's first templates they are drawn from.
struct AttackSize {
    int attackers;
    std::size_t templates;
};

// With a list of five templates, difficulty 1 sends two ships drawn from the first two, difficulty
// 2 three from the first three, and difficulty 3 or more four from all five. The order of a
// template list therefore matters: its front is what low difficulties meet.
AttackSize SizeOf(std::int32_t difficulty, std::size_t listSize) {
    if (difficulty <= 1) return {2, 2};
    if (difficulty == 2) return {3, 3};
    return {4, listSize};
}

}  // namespace

void DefenceMission::Awake() {
    checkForMissions = GetComponentInParent<CheckForMissions>(true);
    if (!checkForMissions) {
        engine::Log::Error("DefenceMission: no mission controller above " + gameObject().name());
        return;
    }
    shipSpawner = checkForMissions->shipSpawner;
    reputation = checkForMissions->reputation;
}

void DefenceMission::Start() {
    if (!saveObject) {
        engine::Log::Error("DefenceMission: started without a mission");
        return;
    }
    if (missionObjective) missionObjective->SetActive(true);
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) {
        engine::Log::Error("DefenceMission: no faction lists for " + DescribeMission(saveObject));
        return;
    }
    const std::string attacker = saveObject->oppositeFaction.value_or("");
    const std::string giver = saveObject->faction.value_or("");
    // Chosen before the routine starts, since Attack sizes its draw by enemyPrefabs.
    ChooseAttackers(attacker);
    // The pirates are marked present only once the relations are made.
    if (attacker != Helper::pirate) MarkPresent(*lists, attacker);
    lists->MakeHostile(attacker);
    lists->MakeAlly(giver);
    if (attacker == Helper::pirate) MarkPresent(*lists, attacker);
    MarkPresent(*lists, giver);
    StartRoutine(Attack());
}

// Fills enemyPrefabs for the attacking side. The pirates have one list, whatever the occupation;
// the factions switch to their other list while it lasts. An unknown side leaves enemyPrefabs
// untouched, and Attack then finds nothing to draw from and stops.
void DefenceMission::ChooseAttackers(const std::string& attacker) {
    const PageManager* pageManager = checkForMissions ? checkForMissions->pageManager.get() : nullptr;
    if (attacker == Helper::pirate) {
        enemyPrefabs = piratePrefabs;
        return;
    }
    const bool first = attacker == Helper::faction1;
    if (!first && attacker != Helper::faction2) {
        engine::Log::Error("DefenceMission: " + DescribeMission(saveObject) + " has no attacking side");
        return;
    }
    if (OccupationLasts()) {
        enemyPrefabs = first ? faction1PrefabsVX : faction2PrefabsVX;
        ShowOccupationIcon(pageManager, attacker);
    } else {
        enemyPrefabs = first ? faction1Prefabs : faction2Prefabs;
    }
}

engine::Routine DefenceMission::Attack() {
    co_await engine::WaitForSecondsRealtime(kAttackDelay);
    const AttackSize size = SizeOf(saveObject->difficulty, enemyPrefabs.size());
    // Cut to the list's real length, so a short list cannot be overrun. With one template at
    // difficulty 1 the draw holds that one, and both attackers are copies of it.
    const std::vector<engine::Handle<engine::GameObject>> drawn(
        enemyPrefabs.begin(), enemyPrefabs.begin() + static_cast<std::ptrdiff_t>(std::min(size.templates, enemyPrefabs.size())));
    if (drawn.empty()) {
        engine::Log::Error("DefenceMission: no attackers for " + DescribeMission(saveObject));
        co_return;
    }
    for (int i = 0; i < size.attackers; ++i) {
        SendAttacker(drawn);
        co_await engine::WaitForSeconds(kArrivalInterval);
    }
}

void DefenceMission::SendAttacker(const std::vector<engine::Handle<engine::GameObject>>& drawn) {
    // Drawn anew for each ship, so the same template can come several times in one attack.
    const engine::Handle<engine::GameObject>& chosen = drawn[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(drawn.size())))];
    if (!chosen) {
        engine::Log::Error("DefenceMission: an attacker template is missing");
        return;
    }
    direction = DrawDirection();
    engine::GameObject* copy = engine::Instantiate(*chosen, direction * kArrivalDistance, engine::Quaternion::identity());
    // Kept off while it is registered, counted and linked to this mission, so the ship is switched
    // on with its link in place. A copy without a ShipController stays off and is not counted.
    copy->SetActive(false);
    auto* ship = copy->GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("DefenceMission: the attacker " + copy->name() + " has no ShipController");
        return;
    }
    if (shipSpawner) ShipSpawner::Register(*copy, *shipSpawner);
    ++enemyShipsCount;
    ship->defenceMission = this;
    copy->SetActive(true);
}

void DefenceMission::MissionCompleted() {
    engine::Log::Trace("DefenceMission: MissionCompleted " + DescribeMission(saveObject));
    StartRoutine(CheckCompletion());
}

// The delay leaves time for a late loss: if the station falls or the game ends during it, the
// mission fails although the attackers are down.
engine::Routine DefenceMission::CheckCompletion() {
    co_await engine::WaitForSeconds(kCompletionDelay);
    if (missionObjective) missionObjective->SetActive(false);
    const PageManager* pageManager = checkForMissions ? checkForMissions->pageManager.get() : nullptr;
    if (StationLost() || GameOverShown(pageManager)) {
        MissionFailed();
        co_return;
    }
    // A failure during the wait has set the flag already, and nothing is paid.
    if (ended || !saveObject) co_return;
    ended = true;
    PayMissionReward(*saveObject, reputation.get(), saveObject->faction.value_or(""));
    // The message routine takes its mission by value, so removing the record on the next line does
    // not pull it away.
    if (checkForMissions) StartRoutine(checkForMissions->MissionCompMessage(*saveObject));
    RemoveMissionRecord(*saveObject);
}

// A sector whose station never came (an old save) has none to lose.
bool DefenceMission::StationLost() const {
    // An empty handle means no station was assigned, which is no loss. A handle that was assigned
    // but no longer resolves, or whose object is inactive, is one.
    if (stationToDefend == engine::Handle<Station>()) return false;
    return !stationToDefend || !stationToDefend->gameObject().activeInHierarchy();
}

void DefenceMission::MissionFailed() {
    engine::Log::Trace("DefenceMission: MissionFailed " + DescribeMission(saveObject));
    // Hidden ahead of the ended test, so the objective line goes even when the result has been
    // given.
    if (missionObjective) missionObjective->SetActive(false);
    if (ended) return;
    ended = true;
    if (checkForMissions) StartRoutine(checkForMissions->MissionFailMessage());
    if (saveObject) RemoveMissionRecord(*saveObject);
}

}  // namespace fleet
