/*
 * Runs an intercept mission from its set-up to its payout. Awake takes the shared objects from the
 * mission controller above, Start turns the accepted mission's two sides into ship lists and
 * hostile or allied standing, and Spawning then brings the allies one at a time, followed by
 * enemies until the target count is met. Enemies carry a pointer back to this mission, and its
 * outcome enters through MissionCompleted or MissionFailed, which share the ended flag so that one
 * result is given. saveObject must be filled before Start runs, or nothing is spawned.
 */
#include "game/galaxy/Intercept.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MissionResult.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Helper.h"

namespace fleet {

namespace {

using Templates = std::vector<engine::Handle<engine::GameObject>>;

void MarkSidePresent(EnemyAllyList& lists, const std::string& side) {
    if (side == Helper::faction1) lists.isFaction1Present = true;
    else if (side == Helper::faction2) lists.isFaction2Present = true;
    else if (side == Helper::pirate) lists.isPiratePresent = true;
}

// Items `from` up to `to` (excluded) of the list, as far as it reaches.
Templates Slice(const Templates& list, std::size_t from, std::size_t to) {
    // A short list gives fewer items instead of being read past its end: with two templates, items
    // 1 to 4 come down to the second alone, and with one template to none.
    if (from >= list.size()) return {};
    return Templates(list.begin() + static_cast<std::ptrdiff_t>(from),
                     list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())));
}

// The list must not be empty, which Spawning checks before it draws. The size is passed as the
// upper bound, so the index stays valid only while Range leaves that bound out.
const engine::Handle<engine::GameObject>& Draw(const Templates& drawn) {
    return drawn[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(drawn.size())))];
}

float Spread(int half) { return static_cast<float>(engine::Random::Range(-half, half)); }

}  // namespace

std::int32_t Intercept::TargetsToReach(std::int32_t difficulty) { return difficulty >= 3 ? 5 : 3; }

// The order of the prefab list decides which ships a difficulty can bring: the first alone up to
// 1, the second to fourth at 2, the whole list from 3 on.
Templates Intercept::EnemyTemplates(std::int32_t difficulty, const Templates& list) {
    if (difficulty <= 1) return Slice(list, 0, 1);
    if (difficulty == 2) return Slice(list, 1, 4);
    return list;
}

// Up to difficulty 2 the first two templates are drawn from, above it the second to fourth. A list
// of one template therefore gives no allies at difficulty 3, and Spawning then brings no ships at
// all.
Templates Intercept::AllyTemplates(std::int32_t difficulty, const Templates& list) {
    if (difficulty <= 2) return Slice(list, 0, 2);
    return Slice(list, 1, 4);
}

void Intercept::Awake() {
    checkForMissions = GetComponentInParent<CheckForMissions>(true);
    if (!checkForMissions) {
        engine::Log::Error("Intercept: no mission controller above " + gameObject().name());
        return;
    }
    enemyAllyList = checkForMissions->enemyAllyList;
    shipSpawner = checkForMissions->shipSpawner;
    reputation = checkForMissions->reputation;
}

void Intercept::Start() {
    if (!saveObject) {
        engine::Log::Error("Intercept: started without a mission");
        return;
    }
    if (missionObjective) missionObjective->SetActive(true);
    // Awake leaves the handle empty when it finds no controller, so the shared instance stands in
    // for it.
    if (!enemyAllyList) enemyAllyList = EnemyAllyList::instance;
    if (!enemyAllyList) {
        engine::Log::Error("Intercept: no faction lists for " + DescribeMission(saveObject));
        return;
    }
    const std::string enemy = saveObject->oppositeFaction.value_or("");
    const std::string giver = saveObject->faction.value_or("");
    enemyPrefabs = SideList(enemy);
    MarkSidePresent(*enemyAllyList, enemy);
    enemyAllyList->MakeHostile(enemy);
    enemyAllyList->MakeAlly(giver);
    allyPrefabs = SideList(giver);
    MarkSidePresent(*enemyAllyList, giver);
    // Comes last because the routine draws from both prefab lists, and its ships should meet sides
    // whose standing is already settled.
    StartRoutine(Spawning());
}

// Any name but the two factions', an absent one included, gets the pirate list.
const Templates& Intercept::SideList(const std::string& side) const {
    if (side == Helper::faction1) return faction1Prefabs;
    if (side == Helper::faction2) return faction2Prefabs;
    return piratePrefabs;
}

engine::Routine Intercept::Spawning() {
    co_await engine::WaitForSecondsRealtime(kSpawnDelay);
    const std::int32_t difficulty = saveObject->difficulty;
    // Both lists live in this routine's frame, so the reference BringAlly keeps across its own
    // wait stays valid while this routine awaits it.
    const Templates allies = AllyTemplates(difficulty, allyPrefabs);
    const Templates enemies = EnemyTemplates(difficulty, enemyPrefabs);
    // One empty side stops both, so neither allies nor enemies turn up alone.
    if (allies.empty() || enemies.empty()) {
        engine::Log::Error("Intercept: no ships to bring for " + DescribeMission(saveObject));
        co_return;
    }
    while (allyShipsCount < kAllies) {
        co_await engine::WaitForSeconds(kSpawnDelay);
        co_await BringAlly(allies);
    }
    const std::int32_t targets = TargetsToReach(difficulty);
    while (enemyShipsCount < targets) {
        co_await engine::WaitForSeconds(kSpawnDelay);
        BringEnemy(enemies);
    }
}

engine::Routine Intercept::BringAlly(const Templates& drawn) {
    // Counted before the checks, so a missing template or component uses up a place and the loop
    // in Spawning still ends.
    ++allyShipsCount;
    const engine::Handle<engine::GameObject>& chosen = Draw(drawn);
    if (!chosen) {
        engine::Log::Error("Intercept: an ally template is missing");
        co_return;
    }
    engine::GameObject* copy = engine::Instantiate(*chosen, allySpawnPosition + TargetMover::targetDirExit * kAllyJumpDistance,
                                                   engine::Quaternion::identity());
    copy->SetActive(false);
    // Held as a handle because the ship may be destroyed during the wait below; the test after the
    // wait depends on it.
    engine::Handle<ShipController> ally = copy->GetComponent<ShipController>();
    if (!ally) {
        engine::Log::Error("Intercept: the ally " + copy->name() + " has no ShipController");
        co_return;
    }
    if (shipSpawner) ShipSpawner::Register(*copy, *shipSpawner);
    co_await engine::WaitForSeconds(kAllyJumpWait);
    if (!ally) co_return;
    ally->gameObject().SetActive(true);
    const engine::Vector3 point{allyJumpTargetPosition.x + Spread(kAllySpread), allyJumpTargetPosition.y + Spread(kAllySpread), 0.0f};
    // The ship's right axis is its nose here: it is turned to the scattered point before the glide
    // to that same point begins.
    ally->transform().SetRight(point - ally->transform().position());
    StartRoutine(ally->AllyExitHyperJumpIntercept(point));
}

// Without a station (an old save) the enemies gather at the scene's origin.
void Intercept::BringEnemy(const Templates& drawn) {
    const engine::Handle<engine::GameObject>& chosen = Draw(drawn);
    if (!chosen) {
        engine::Log::Error("Intercept: an enemy template is missing");
        // Counted although no ship came; if every template were missing, Spawning would otherwise
        // go on drawing without end.
        ++enemyShipsCount;
        return;
    }
    const engine::Vector3 centre = station ? station->position() : engine::Vector3::zero();
    engine::GameObject* copy = engine::Instantiate(*chosen, {centre.x + Spread(kEnemySpread), centre.y + Spread(kEnemySpread), 0.0f},
                                                   engine::Quaternion::identity());
    copy->SetActive(false);
    ++enemyShipsCount;
    auto* ship = copy->GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("Intercept: the enemy " + copy->name() + " has no ShipController");
        return;
    }
    if (shipSpawner) ShipSpawner::Register(*copy, *shipSpawner);
    // Set while the copy is still inactive, so the ship knows its mission from its first active
    // moment.
    ship->interceptMission = this;
    copy->SetActive(true);
}

void Intercept::MissionCompleted() {
    engine::Log::Trace("Intercept: MissionCompleted " + DescribeMission(saveObject));
    StartRoutine(CheckCompletion());
}

engine::Routine Intercept::CheckCompletion() {
    co_await engine::WaitForSeconds(kCompletionDelay);
    if (missionObjective) missionObjective->SetActive(false);
    // A game over shown during the delay turns the win into a failure.
    if (GameOverShown(checkForMissions ? checkForMissions->pageManager.get() : nullptr)) {
        MissionFailed();
        co_return;
    }
    // Stops a second completion, or one overtaken by a failure during the wait, before it can pay
    // the reward again.
    if (ended || !saveObject) co_return;
    ended = true;
    PayMissionReward(*saveObject, reputation.get(), saveObject->faction.value_or(""));
    if (checkForMissions) StartRoutine(checkForMissions->MissionCompMessage(*saveObject));
    RemoveMissionRecord(*saveObject);
}

void Intercept::MissionFailed() {
    engine::Log::Trace("Intercept: MissionFailed " + DescribeMission(saveObject));
    if (missionObjective) missionObjective->SetActive(false);
    // The objective is hidden in either case, but once a result has been given there is no message
    // and no record to remove.
    if (ended) return;
    ended = true;
    if (checkForMissions) StartRoutine(checkForMissions->MissionFailMessage());
    if (saveObject) RemoveMissionRecord(*saveObject);
}

}  // namespace fleet
