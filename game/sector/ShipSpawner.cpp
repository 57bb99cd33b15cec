/*
 * Fills a sector with ships: its owning faction or pirates, sometimes a second side, a freighter
 * or a raid, and the ships carried over from the previous sector. StartSpawning sets off a chain
 * of routines, in which a run adds ships around one cluster centre until their value reaches a
 * target taken from the player's strength, and then brings in the pursuers. The static strengths
 * and carried lists outlive a single spawner and link one sector to the next. Help and bribe
 * offers are chosen from those strengths and change who is the player's ally or enemy.
 */
#include "game/sector/ShipSpawner.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSelection.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

// Both ends of these two bands are included, so each band gives 50 coordinates. The gap from -90
// to 89 keeps cluster centres away from the middle of the sector on both axes.
constexpr std::int32_t kNearSpawnFrom = -140;
constexpr std::int32_t kNearSpawnTo = -91;
constexpr std::int32_t kFarSpawnFrom = 90;
constexpr std::int32_t kFarSpawnTo = 139;
constexpr int kMinPirateShips = 2;
constexpr int kMaxPirateShips = 3;
// Below 4 sectors a beaten faction's variants face no second faction; at 3 or fewer its mother
// ship comes; from 5 sectors on the other side may bring its own variants.
constexpr int kSecondFactionMinSectors = 4;
constexpr int kMotherShipMaxSectors = 3;
constexpr int kOtherVariantsMinSectors = 5;

// Only the presence of the key counts; a key stored with an empty value still reads as true.
bool HasString(const std::string& key) { return Saves::allSaves.strings.count(key) > 0; }

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

// A done key holds a single scene name, so it marks one sector at a time: storing another scene
// under the same key makes this one count as unbeaten again.
bool BeatenHere(const std::string& doneKey) {
    const auto it = Saves::allSaves.strings.find(doneKey);
    return it != Saves::allSaves.strings.end() && it->second == ActiveScene();
}

MapNodes* CurrentNode() {
    FirstMonoScript* anchor = FirstMonoScript::instance.get();
    return anchor ? anchor->currentMapNode.get() : nullptr;
}

// Looks the key up with find, so that reading a missing value gives 0 without adding an entry to
// the saves.
std::int32_t StoredInt(const std::string& key) {
    const auto it = Saves::allSaves.ints.find(key);
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

}  // namespace

// Static members keep their values when a spawner goes away, so the callback has to clear each
// strength, the mission flag, the follower names and the carried lists explicitly.
static engine::ResetHook resetShipSpawnerStatics([] {
    ShipSpawner::playerStrenght = 0.0f;
    ShipSpawner::faction1Strenght = 0.0f;
    ShipSpawner::faction2Strenght = 0.0f;
    ShipSpawner::pirateStrenght = 0.0f;
    ShipSpawner::missionInThisScene = false;
    ShipSpawner::enemyFleetJumpedToSceneName.clear();
    ShipSpawner::factionFollowingPlayer.clear();
    ShipSpawner::factionFollowingPlayerLocalized.clear();
    ShipSpawner::ResetPrevSceneShips();
});

// ---- set-up -------------------------------------------------------------------------------------

void ShipSpawner::Awake() {
    taskFrom.clear();
    // Test scenes without a fleet have no roster.
    if (BuyShipButton* roster = engine::FindObjectOfType<BuyShipButton>(true)) roster->shipSpawner = this;
    // Two or three ships. This limits the raid and the patrol; the main pirate run is limited by
    // strength in FillRun instead.
    maxPirateShips = engine::Random::RangeInclusive(kMinPirateShips, kMaxPirateShips);
    spawnPositions.clear();
    for (std::int32_t p = kNearSpawnFrom; p <= kNearSpawnTo; ++p) spawnPositions.push_back(p);
    for (std::int32_t p = kFarSpawnFrom; p <= kFarSpawnTo; ++p) spawnPositions.push_back(p);
    // References that are already set are kept; the search is a fallback for scenes where they
    // were left empty.
    if (!waypoints) waypoints = engine::FindObjectOfType<Waypoints>();
    if (!waypointTransform && waypoints) waypointTransform = &waypoints->transform();
    // FindCarrierTemplate searches this joined list to turn a carried ship name back into a
    // template. Freighters and mother ships are not added here, so a carried name resolves only if
    // its template is in one of these five lists.
    allFactionsCarriers.clear();
    for (const Templates* list : {&faction1Prefab, &faction1VXPrefab, &faction2Prefab, &faction2VXPrefab, &piratePrefabs})
        allFactionsCarriers.insert(allFactionsCarriers.end(), list->begin(), list->end());
}

void ShipSpawner::Start() {
    if (BuyShipButton* roster = engine::FindObjectOfType<BuyShipButton>(true)) roster->SpawnInStart();
}

// Strengths belong to the sector being left and go back to zero. The carried ship lists are
// deliberately not touched here, because the next sector's spawner reads them.
void ShipSpawner::OnDisable() {
    playerStrenght = 0.0f;
    faction1Strenght = 0.0f;
    faction2Strenght = 0.0f;
    pirateStrenght = 0.0f;
}

// ---- strengths and the carried lists --------------------------------------------------------------

float ShipSpawner::SetStrenght() {
    // The result is the total value an enemy run is filled up to. The story keys are tested first,
    // the later stage before the earlier one, so they override the strength bands. Without them a
    // player strength of 20000 gives 16000, while exactly 15000 already falls in the second band
    // and gives 12000. A strength of 0 gives 0, which leaves a run with its first ship alone.
    constexpr float kAfterDefeat = 1.3f;
    constexpr float kAfterCinematic = 1.2f;
    const float p = playerStrenght;
    if (HasString("VXDefeated")) return p * kAfterDefeat;
    if (HasString("VXCinematicOver")) return p * kAfterCinematic;
    if (p < 15000.0f) return p * 0.7f;
    if (p < 30000.0f) return p * 0.8f;
    if (p < 45000.0f) return p * 0.9f;
    return p;
}

// Each group is a list of names with hulls, shields and energies matched to it by index, so the
// four lists of a group must be emptied together or the next sector would pair ships with the
// wrong condition.
void ShipSpawner::ResetPrevSceneShips() {
    enemiesFollowingPlayer = {};
    enemyFollowingHulls = {};
    enemyFollowingShields = {};
    enemyFollowingEnergies = {};
    enemiesFromPrevScene = {};
    prevSceneEnemyHulls = {};
    prevSceneEnemyShields = {};
    prevSceneEnemyEnergies = {};
}

// ---- placement ----------------------------------------------------------------------------------

engine::Vector3 ShipSpawner::DrawClusterCentre() const {
    // Without positions, as before Awake has run, the centre is the origin. The two axes are drawn
    // separately, so a centre can mix bands, such as x = -120 with y = 100, and lies in one of
    // four corner regions.
    if (spawnPositions.empty()) return {};
    const int count = static_cast<int>(spawnPositions.size());
    const auto x = static_cast<float>(spawnPositions[static_cast<std::size_t>(engine::Random::Range(0, count))]);
    const auto y = static_cast<float>(spawnPositions[static_cast<std::size_t>(engine::Random::Range(0, count))]);
    return {x, y, 0.0f};
}

// Returns null for an empty list, so a caller must either test the result or know that the list
// has entries. The upper bound of Range has to be exclusive for the index to stay inside the list.
const engine::GameObject* ShipSpawner::DrawTemplate(const Templates& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
}

// The copy is handed back inactive so that the caller can set its shipSpawner and value first; the
// caller must then activate it. With turned false the ship keeps the identity rotation, otherwise
// it gets a random heading around the z axis.
engine::GameObject* ShipSpawner::PlaceInCluster(const engine::GameObject& prefab, engine::Vector3 centre, bool turned) {
    const auto dx = static_cast<float>(engine::Random::Range(-kClusterSpread, kClusterSpread));
    const auto dy = static_cast<float>(engine::Random::Range(-kClusterSpread, kClusterSpread));
    engine::GameObject* copy = engine::Instantiate(prefab, {centre.x + dx, centre.y + dy, 0.0f}, engine::Quaternion::identity());
    copy->SetActive(false);
    if (turned) copy->transform().Rotate({0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, kFullTurn))});
    return copy;
}

// Must be called once per ship, because the ship's price is added to totalValue rather than
// assigned; a second call would count it twice. A ship without a controller is logged and left as
// it is.
void ShipSpawner::Register(engine::GameObject& ship, ShipSpawner& spawner) {
    auto* controller = ship.GetComponent<ShipController>();
    if (!controller) {
        engine::Log::Error("ShipSpawner: " + ship.name() + " has no ShipController");
        return;
    }
    controller->shipSpawner = &spawner;
    if (controller->shipData) controller->totalValue += BuyShipButton::GetShipValue(*controller->shipData);
}

// The result goes into the caller's RunShip, which stays alive because the caller awaits this
// routine from its own frame. After the wait only that struct is used, not the spawner, so no
// liveness check is needed here.
engine::Routine ShipSpawner::SpawnRunShip(const engine::GameObject& prefab, engine::Vector3 centre, RunShip& spawned) {
    engine::GameObject* ship = PlaceInCluster(prefab, centre, true);
    Register(*ship, *this);
    ship->SetActive(true);
    spawned.name = ship->name();
    spawned.controller = ship->GetComponent<ShipController>();
    co_await engine::WaitForSecondsRealtime(kShipInterval);
    // The value is read after the interval, so it includes whatever was added to totalValue in the
    // meantime. A controller that is gone by then counts as 0.
    spawned.value = spawned.controller ? spawned.controller->totalValue : 0.0f;
}

// Adds ships until the running sum reaches the target. The caller has already spawned the first
// ship and passes its value as sum, so the list is known to have entries. With a target of 7000
// and ships worth 3000 each, the sum goes 3000, 6000, 9000 and stops: the last ship may overshoot.
// The template list is taken by value so that the routine owns it across its waits.
engine::Routine ShipSpawner::FillRun(Templates prefabs, engine::Vector3 centre, float sum, RunLines lines,
                                     bool pauseBeforeEach) {
    // The spawner may be destroyed during a wait, so the handle is tested after each co_await
    // before a member is used again.
    engine::Handle<ShipSpawner> self(this);
    // Taken once, so a change in the player's strength while the run is under way does not move
    // its target.
    const float target = SetStrenght();
    // Counting starts at 1 for the caller's first ship, so the cap applies to the run as a whole
    // and not just to the ships added here.
    for (int spawned = 1; sum < target; ++spawned) {
        if (spawned >= kMaxShipsPerRun) {
            engine::Log::Error(std::string("ShipSpawner: ") + lines.stopped + " at " + std::to_string(spawned) + " ships");
            co_return;
        }
        // This pause comes on top of the one inside SpawnRunShip, so the gap between two ships
        // becomes two intervals.
        if (pauseBeforeEach) {
            co_await engine::WaitForSecondsRealtime(kShipInterval);
            if (!self) co_return;
        }
        RunShip ship;
        co_await SpawnRunShip(*DrawTemplate(prefabs), centre, ship);
        if (!self) co_return;
        // A ship worth nothing would leave the sum where it is, and the loop would go on adding
        // ships up to the cap.
        if (ship.value <= 0.0f) {
            engine::Log::Error("ShipSpawner: " + ship.name + " adds no value; " + lines.stops);
            co_return;
        }
        sum += ship.value;
    }
}

// ---- the sector's spawning ------------------------------------------------------------------------

void ShipSpawner::StartSpawning() {
    // In a mission scene the whole chain is skipped, including the bribed alliance and the offers.
    if (missionInThisScene) return;
    StartRoutine(SpawnEnemies());
}

// The faction branches start their runs as separate routines and return at once, while the pirate
// branch is awaited. The offer delay therefore counts from the start of the faction runs but from
// the end of the pirate run.
engine::Routine ShipSpawner::SpawnEnemies() {
    co_await engine::WaitForSeconds(kSpawnStartDelay);
    MapNodes* node = CurrentNode();
    // A missing node is not fatal: the branches below test it again and AllyBribedOwner returns
    // early.
    if (!node) engine::Log::Error("ShipSpawner: no current map node; the sector stays empty");
    if (node && node->isFaction1Area) SpawnOwnerAndSecondFaction(true);
    else if (node && node->isFaction2Area) SpawnOwnerAndSecondFaction(false);
    else if (node && node->isPirateArea && !BeatenHere("PirateDone")) co_await SpawnPirateSector();
    AllyBribedOwner();
    co_await engine::WaitForSeconds(kOfferDelay);
    OfferHelpOrBribe();
}

// Decides which of the two factions appear and with which ship list. Example after the cinematic:
// a losing owner with 3 sectors sends its variants alone, with 4 sectors its variants also meet
// the other faction, and a losing second faction brings its own variants only where the owner
// holds 5 or more.
void ShipSpawner::SpawnOwnerAndSecondFaction(bool ownerIsFaction1) {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    const std::string& owner = ownerIsFaction1 ? Helper::faction1 : Helper::faction2;
    const std::string& other = ownerIsFaction1 ? Helper::faction2 : Helper::faction1;
    const int ownerSectors = ownerIsFaction1 ? MapNodes::faction1TotalSectors : MapNodes::faction2TotalSectors;
    const bool afterCinematic = HasString("VXCinematicOver");
    const std::string losing = Saves::GetString("LosingFaction");

    if (!BeatenHere(owner + "Done")) {
        const bool variants = afterCinematic && losing == owner;
        // Set before the second faction is considered, because the sector limit below applies just
        // to an owner with variants. These flags also hold back the freighter, the raid and the
        // offers later on.
        if (variants) isVXArea = isVXShipsPresent = true;
        const Templates& list = ownerIsFaction1 ? (variants ? faction1VXPrefab : faction1Prefab)
                                                : (variants ? faction2VXPrefab : faction2Prefab);
        StartRoutine(SpawnEnemyShips(list));
        if (lists) (ownerIsFaction1 ? lists->isFaction1Present : lists->isFaction2Present) = true;
    }
    const bool secondAllowed = ownerIsFaction1 ? spawnFaction2 : spawnFaction1;
    if ((isVXArea && ownerSectors < kSecondFactionMinSectors) || !secondAllowed) return;
    if (BeatenHere(other + "Done")) return;
    // While pirates are set to attack a sector, the second faction sends ships only if it is the
    // losing one.
    if (!HasString("PirateAttackSector") || losing == other) {
        const bool variants = afterCinematic && losing == other && ownerSectors >= kOtherVariantsMinSectors;
        if (variants) isVXShipsPresent = true;
        const Templates& list = ownerIsFaction1 ? (variants ? faction2VXPrefab : faction2Prefab)
                                                : (variants ? faction1VXPrefab : faction1Prefab);
        StartRoutine(SpawnEnemyShips(list));
    }
    if (lists) (ownerIsFaction1 ? lists->isFaction2Present : lists->isFaction1Present) = true;
}

// Runs in a fixed order: pirates up to the target, then the pursuers around the same centre, then
// possibly one faction, then the patrol. SpawnEnemies awaits it, so the offers come after all of
// these have been started.
engine::Routine ShipSpawner::SpawnPirateSector() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (lists) lists->isPiratePresent = true;
    const engine::Vector3 centre = DrawClusterCentre();
    const engine::GameObject* prefab = DrawTemplate(piratePrefabs);
    if (!prefab) {
        engine::Log::Error("ShipSpawner: no pirate templates");
        co_return;
    }
    engine::Handle<ShipSpawner> self(this);
    RunShip first;
    co_await SpawnRunShip(*prefab, centre, first);
    if (!self) co_return;
    co_await FillRun(piratePrefabs, centre, first.value, kPirateRun, false);
    if (!self) co_return;
    // Started before the faction run below, so the pursuers gather at the pirates' centre; when
    // that run reaches its own call, the flag is already set and nothing is brought in twice.
    StartPursuersOnce(centre);
    // At most one faction joins in. Faction 1 has priority, and faction 2 comes only if faction 1
    // is not allowed here or has been beaten in this sector.
    if (HasString("PirateAttackSector")) {
        if (spawnFaction1 && !BeatenHere("Faction1Done")) {
            StartRoutine(SpawnEnemyShips(faction1Prefab));
            if (lists) lists->isFaction1Present = true;
        } else if (spawnFaction2 && !BeatenHere("Faction2Done")) {
            StartRoutine(SpawnEnemyShips(faction2Prefab));
            if (lists) lists->isFaction2Present = true;
        }
    }
    SpawnPatrol();
}

// After the hostile force's defeat the winning faction sometimes patrols a pirate sector.
void ShipSpawner::SpawnPatrol() {
    // The draw lets the patrol appear in about half of the cases. It does not come to a sector
    // where the winning faction itself is recorded as beaten.
    if (!HasString("VXDefeated") || engine::Random::value() >= 0.5f) return;
    const std::string winning = Saves::GetString("WinningFaction");
    if (Saves::GetString(winning + "Done") == ActiveScene()) return;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return;
    if (winning == Helper::faction1) lists->isFaction1Present = true;
    else lists->isFaction2Present = true;
    const engine::Vector3 centre = DrawClusterCentre();
    // The patrol has a fixed size of two or three and appears at once, without intervals, because
    // it is not matched to the player's strength. Its ships are still registered, so they carry a
    // value.
    for (int i = 0; i < maxPirateShips; ++i) {
        const engine::GameObject* prefab = DrawTemplate(lists->isFaction1Present ? faction1Prefab : faction2Prefab);
        if (!prefab) return;
        engine::GameObject* ship = PlaceInCluster(*prefab, centre, false);
        Register(*ship, *this);
        ship->SetActive(true);
    }
}

// One faction's complete run: first ship, fill, mother ship, and then the extras. It may run twice
// in a sector, once for each faction, so the steps after the fill must cope with being reached a
// second time.
engine::Routine ShipSpawner::SpawnEnemyShips(Templates factionPrefabs) {
    const engine::GameObject* prefab = DrawTemplate(factionPrefabs);
    if (!prefab) {
        engine::Log::Error("ShipSpawner: an empty ship list to spawn from");
        co_return;
    }
    engine::Handle<ShipSpawner> self(this);
    const engine::Vector3 centre = DrawClusterCentre();
    RunShip first;
    co_await SpawnRunShip(*prefab, centre, first);
    if (!self) co_return;
    // The list does not say whose ships it holds, so the side is read from the first ship. If that
    // ship is gone or belongs to neither faction, the fill and the mother ship are skipped, but
    // the freighter, pursuers and raid still follow.
    if (first.controller && (first.controller->isFaction1 || first.controller->isFaction2)) {
        // Faction 2's ships come in at twice the interval.
        co_await FillRun(factionPrefabs, centre, first.value, kFactionRun, first.controller->isFaction2);
        if (!self) co_return;
        // Tested again because the fill lasts for many intervals, in which the first ship may have
        // been destroyed.
        if (first.controller) SpawnMotherShip(*first.controller, centre);
    }
    SpawnRunFreighter(centre);
    StartPursuersOnce(centre);
    SpawnPirateRaid();
    // The second faction's run can get here while the game is already paused, so
    // InGamePauseNResume is called only when it is not.
    if (PageManager* pageManager = engine::FindObjectOfType<PageManager>();
        pageManager && pageManager->isFirstIntroScene && !pageManager->isInGamePause)
        pageManager->InGamePauseNResume();
}

// Comes only for the losing faction after the cinematic, and only when it is down to 3 sectors or
// fewer; with 4 it stays away.
void ShipSpawner::SpawnMotherShip(const ShipController& first, engine::Vector3 centre) {
    const std::string side = first.isFaction1 ? Helper::faction1 : Helper::faction2;
    const int sectors = first.isFaction1 ? MapNodes::faction1TotalSectors : MapNodes::faction2TotalSectors;
    if (!HasString("VXCinematicOver") || Saves::GetString("LosingFaction") != side || sectors > kMotherShipMaxSectors)
        return;
    const engine::Handle<engine::GameObject>& prefab = first.isFaction1 ? VXMotherShipFaction1 : VXMotherShipFaction2;
    if (!prefab) {
        engine::Log::Error("ShipSpawner: no mother ship of " + side);
        return;
    }
    engine::GameObject* ship = PlaceInCluster(*prefab, centre, true);
    // Only the spawner link is set, without Register, so the ship's price is not added to its
    // totalValue here.
    if (auto* controller = ship->GetComponent<ShipController>()) controller->shipSpawner = this;
    ship->SetActive(true);
}

// Range(0, 2) yields 0 or 1, so about half of the runs try for a freighter. The sector's owner
// decides whose freighter it is, not the faction of the run, and each of two runs makes its own
// draw.
void ShipSpawner::SpawnRunFreighter(engine::Vector3 centre) {
    if (engine::Random::Range(0, 2) != 1 || isVXArea) return;
    MapNodes* node = CurrentNode();
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!node || !lists || !(node->isFaction1Area || node->isFaction2Area)) return;
    const engine::GameObject* prefab = DrawTemplate(node->isFaction1Area ? faction1Freighters : faction2Freighters);
    if (!prefab) return;
    engine::GameObject* freighter = PlaceInCluster(*prefab, centre, false);
    if (auto* controller = freighter->GetComponent<ShipController>()) controller->shipSpawner = this;
    freighter->SetActive(true);
    (node->isFaction1Area ? lists->isFaction1Present : lists->isFaction2Present) = true;
}

// An extra pirate group for quiet sectors: it needs all enemies marked as done, no carried fled
// ships, no variants and no pirate attack, and then still comes only about half the time.
void ShipSpawner::SpawnPirateRaid() {
    if (!enemiesFromPrevScene.empty() || HasString("PirateAttackSector") || isVXShipsPresent) return;
    if (!HasString("AllEnemiesAreDone") || engine::Random::value() >= 0.5f) return;
    if (BeatenHere("PirateDone") || isVXArea || piratePrefabs.empty()) return;
    if (EnemyAllyList* lists = EnemyAllyList::instance.get()) lists->isPiratePresent = true;
    const engine::Vector3 centre = DrawClusterCentre();
    // The counter is a member and not a local, so two faction runs share one limit: if the first
    // brought 3 of 3 pirates, the second adds none.
    for (; piratesSpawned < maxPirateShips; ++piratesSpawned) {
        engine::GameObject* ship = PlaceInCluster(*DrawTemplate(piratePrefabs), centre, false);
        Register(*ship, *this);
        ship->SetActive(true);
    }
}

// Several runs may ask for the pursuers, and the first one wins and gives them its centre. This
// relies on EnemiesFollowingPlayer setting the flag in its first statement, before any wait.
void ShipSpawner::StartPursuersOnce(engine::Vector3 centre) {
    if (isPrevSceneShipsSpawned) return;
    StartRoutine(EnemiesFollowingPlayer(centre));
}

// Renews the alliance bought by ConfirmBribePay whenever the bribed sector is entered again. The
// key holds one scene, so a bribe paid in another sector ends the effect in this one.
void ShipSpawner::AllyBribedOwner() {
    if (Saves::GetString("BribedSector") != ActiveScene()) return;
    MapNodes* node = CurrentNode();
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!node || !lists) return;
    if (node->isFaction1Area) lists->MakeAlly(Helper::faction1);
    else if (node->isFaction2Area) lists->MakeAlly(Helper::faction2);
    else if (node->isPirateArea) lists->MakeAlly(Helper::pirate);
}

// A side counts as present when its strength is above zero. With two or more the player may help
// one against the rest; with exactly one that is the player's enemy and not yet bribed here, it
// offers a bribe instead.
void ShipSpawner::OfferHelpOrBribe() {
    if (ActiveScene() == kTutorialScene || playerStrenght <= kOfferMinPlayerStrength || isVXShipsPresent ||
        missionInThisScene)
        return;
    int sides = 0;
    // Holds the last side found, so it is meaningful only when exactly one side is present.
    std::string only;
    for (const auto& [side, strength] : {std::pair{Helper::faction1, faction1Strenght},
                                         std::pair{Helper::faction2, faction2Strenght},
                                         std::pair{Helper::pirate, pirateStrenght}})
        if (strength > 0.0f) {
            ++sides;
            only = side;
        }
    if (sides >= 2) {
        ShowHelpButton(true);
        return;
    }
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (sides == 1 && lists && EnemyAllyList::Holds(lists->playerEnemies, only) &&
        Saves::GetString("BribedSector") != ActiveScene())
        ActivateBribeButton(only);
}

// ---- the pursuers ---------------------------------------------------------------------------------

engine::GameObject* ShipSpawner::FindCarrierTemplate(const std::string& cloneName) const {
    // Carried names are those of instances, which end in "(Clone)", so a template named Raider
    // matches "Raider(Clone)". The first match wins, so template names should differ across the
    // five joined lists.
    for (const auto& carrier : allFactionsCarriers)
        if (carrier && carrier->name() + "(Clone)" == cloneName) return carrier.get();
    return nullptr;
}

namespace {

// The stored amounts are written straight into the fields; the Change calls with zero come
// afterwards so that they run with the restored amounts in place.
void RestoreCondition(ShipController& ship, std::int32_t hull, float shield, float energy) {
    ShipStats* stats = ship.shipStats.get();
    if (!stats) return;
    stats->hullShip = hull;
    stats->shieldShip = shield;
    stats->energyShip = energy;
    stats->ChangeHull("", 0);
    stats->ChangeShield("", 0.0f);
    stats->ChangeEnergy("", 0.0f);
}

// Any other side name, the empty one included, leaves the flags as they are.
void SetPresent(EnemyAllyList* lists, const std::string& side) {
    if (!lists) return;
    if (side == Helper::faction1) lists->isFaction1Present = true;
    else if (side == Helper::faction2) lists->isFaction2Present = true;
    else if (side == Helper::pirate) lists->isPiratePresent = true;
}

}  // namespace

// Brings back enemies that escaped, but only in the sector they jumped to. In another sector they
// are not placed, and the reset in EnemiesFollowingPlayer then drops them.
void ShipSpawner::SpawnFledEnemies(engine::Vector3 factionPosition) {
    if (enemiesFromPrevScene.empty() || enemyFleetJumpedToSceneName != ActiveScene()) return;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    for (std::size_t i = 0; i < enemiesFromPrevScene.size(); ++i) {
        const engine::GameObject* prefab = FindCarrierTemplate(enemiesFromPrevScene[i]);
        if (!prefab) {
            // An unknown name costs only its own ship; the index still advances, so the remaining
            // names stay paired with their conditions.
            engine::Log::Error(enemiesFromPrevScene[i]);
            continue;
        }
        engine::GameObject* ship = PlaceInCluster(*prefab, factionPosition, true);
        Register(*ship, *this);
        SetPresent(lists, ship->tag());
        ship->SetActive(true);
        // The condition is restored after activation, so that set-up done when the ship wakes
        // cannot overwrite it. An entry missing from a condition list reads as 0.
        if (auto* controller = ship->GetComponent<ShipController>())
            RestoreCondition(*controller, i < prevSceneEnemyHulls.size() ? prevSceneEnemyHulls[i] : 0,
                             i < prevSceneEnemyShields.size() ? prevSceneEnemyShields[i] : 0.0f,
                             i < prevSceneEnemyEnergies.size() ? prevSceneEnemyEnergies[i] : 0.0f);
    }
}

// The enemy list is asked first, so a side found in both lists is shown as an enemy; without lists
// the colour is neutral.
engine::Color ShipSpawner::FollowersColour() const {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (lists && EnemyAllyList::Holds(lists->playerEnemies, factionFollowingPlayer)) return Helper::enemyColor;
    if (lists && EnemyAllyList::Holds(lists->playerAllies, factionFollowingPlayer)) return Helper::allyColor;
    return Helper::neutralColor;
}

void ShipSpawner::ShowCountdown(int count) {
    if (!shipsEnteringSectorTxt) return;
    shipsEnteringSectorTxt->text =
        factionFollowingPlayerLocalized + " " + shipsEnteringSector.GetLocalizedString() + " " + std::to_string(count);
}

// Places the fled ships at once, then announces the followers with marks and a countdown, and
// finally flies them in one after another. Every ending that the spawner lives to see empties the
// carried lists, so the same ships do not turn up again in the next sector.
engine::Routine ShipSpawner::EnemiesFollowingPlayer(engine::Vector3 factionPosition) {
    // Has to come before any wait, as StartPursuersOnce relies on it to avoid a second start.
    isPrevSceneShipsSpawned = true;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    engine::Handle<EnemyAllyList> listsHandle(lists);
    // Tested here as well as in StartSpawning, since the flag may have been set while the runs
    // were going on. A mission discards the carried ships.
    if (missionInThisScene) {
        ResetPrevSceneShips();
        co_return;
    }
    SpawnFledEnemies(factionPosition);
    if (!enemiesFollowingPlayer.empty() && !waypointTransform)
        engine::Log::Error("ShipSpawner: no waypointTransform to bring the followers to");
    if (enemiesFollowingPlayer.empty() || !waypointTransform) {
        if (lists) lists->hostileShipEnteringSector = false;
        ResetPrevSceneShips();
        co_return;
    }
    // The lists are emptied at the end; the routine keeps its own copy of them meanwhile.
    const std::vector<std::string> names = enemiesFollowingPlayer;
    const std::vector<std::int32_t> hulls = enemyFollowingHulls;
    const std::vector<float> shields = enemyFollowingShields;
    const std::vector<float> energies = enemyFollowingEnergies;
    if (lists) lists->hostileShipEnteringSector = true;

    const engine::Vector3 group = waypointTransform->position();
    std::vector<engine::Vector3> points;
    std::vector<engine::Handle<engine::GameObject>> marks;
    // Each follower gets its own arrival point, fixed now and shown by a mark. A null mark is
    // stored when there is no mark template, so that marks, points and names keep the same
    // indices.
    for (std::size_t j = 0; j < names.size(); ++j) {
        const auto dx = static_cast<float>(engine::Random::Range(-kMarkSpread, kMarkSpread));
        const auto dy = static_cast<float>(engine::Random::Range(-kMarkSpread, kMarkSpread));
        points.push_back({group.x + dx, group.y + dy, 0.0f});
        engine::GameObject* mark = nullptr;
        if (hostileShipEnteringMark) {
            mark = engine::Instantiate(*hostileShipEnteringMark, points.back(), engine::Quaternion::identity());
            mark->SetActive(true);
        }
        marks.emplace_back(mark);
    }
    ShowCountdown(kCountdownFrom);
    if (shipsEnteringSectorTxt) {
        shipsEnteringSectorTxt->color = FollowersColour();
        shipsEnteringSectorTxt->gameObject().SetActive(true);
    }
    SetPresent(lists, factionFollowingPlayer);

    engine::Handle<ShipSpawner> self(this);
    // The decremented number is shown after each second, so counting from 3 would display 3, 2, 1
    // and 0 and take three seconds.
    for (int count = kCountdownFrom; count > 0;) {
        co_await engine::WaitForSeconds(1.0f);
        if (!self) co_return;
        ShowCountdown(--count);
    }
    if (shipsEnteringSectorTxt) shipsEnteringSectorTxt->gameObject().SetActive(false);

    // Uses where the waypoint group is after the countdown, or its earlier position if the
    // transform is gone. All followers start from this one point, set off along the exit
    // direction, and spread out towards their own arrival points.
    const engine::Vector3 start =
        (waypointTransform ? waypointTransform->position() : group) + TargetMover::targetDirExit * kFollowerDistance;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const engine::GameObject* prefab = FindCarrierTemplate(names[i])) {
            engine::GameObject* copy = engine::Instantiate(*prefab, start, engine::Quaternion::identity());
            copy->SetActive(true);
            engine::Handle<ShipController> ship = copy->GetComponent<ShipController>();
            if (ship) {
                // Keeps the ship from steering while the glide moves it; it is given back once the
                // ship has arrived.
                ship->disableRotation = true;
                // The ship's right axis is its nose, so this points it along its path.
                copy->transform().SetRight(points[i] - copy->transform().position());
                RestoreCondition(*ship, i < hulls.size() ? hulls[i] : 0, i < shields.size() ? shields[i] : 0.0f,
                                 i < energies.size() ? energies[i] : 0.0f);
                // Moves in a straight line in proportion to time: a quarter of the glide time puts
                // the ship a quarter of the way along. The loop also ends if the ship is destroyed
                // on the way, and it touches just locals and that ship, so the spawner is checked
                // only after it.
                for (float t = 0.0f; t < kFollowerGlideSeconds && ship;) {
                    ship->transform().SetPosition(start + (points[i] - start) * (t / kFollowerGlideSeconds));
                    t += engine::Time::deltaTime();
                    co_await engine::NextFrame{};
                }
                if (!self) co_return;
                if (marks[i]) marks[i]->SetActive(false);
                if (ship) ship->disableRotation = false;
            }
        }
        co_await engine::WaitForSeconds(engine::Random::Range(kFollowerMinWait, kFollowerMaxWait));
        if (!self) co_return;
    }
    // The list object is reached through a handle because it may have been destroyed during the
    // waits.
    if (listsHandle) listsHandle->hostileShipEnteringSector = false;
    ResetPrevSceneShips();
}

// ---- the arrival cinematic's ships ----------------------------------------------------------------

void ShipSpawner::SpawnInVorraxCinematic() {
    // Any stored value other than faction 1, even a missing one, makes faction 2 the losing side.
    const bool faction1Lost = Saves::GetString("LosingFaction") == Helper::faction1;
    const Templates& losing = faction1Lost ? faction1Prefab : faction2Prefab;
    const Templates& winning = faction1Lost ? faction2Prefab : faction1Prefab;
    SpawnCinematicShip(losing, kCinematicLosingShip, losingFactionSpawnLocation);
    // One lead ship and two escorts from the same list entry, matched by index to the spawn
    // locations. If there are too few locations, the ships already placed stay and the rest are
    // left out.
    const std::size_t winners[] = {kCinematicWinningShip, kCinematicWinningEscort, kCinematicWinningEscort};
    for (std::size_t i = 0; i < std::size(winners); ++i) {
        if (i >= winningFactionSpawnLocations.size()) {
            engine::Log::Error("ShipSpawner: no place for the arrival's winning ship " + std::to_string(i));
            return;
        }
        SpawnCinematicShip(winning, winners[i], winningFactionSpawnLocations[i]);
    }
}

// A side's list shorter than the cinematic asks for gives its last, heaviest warship instead.
void ShipSpawner::SpawnCinematicShip(const Templates& list, std::size_t entry,
                                     const engine::Handle<engine::Transform>& place) {
    // The empty test must come first, since size() - 1 would wrap around on an empty list. An
    // entry of 5 in a list of 4 is cut down to index 3.
    if (list.empty() || !list[std::min(entry, list.size() - 1)] || !place) {
        engine::Log::Error("ShipSpawner: no template or no place for an arrival ship");
        return;
    }
    const engine::GameObject& prefab = *list[std::min(entry, list.size() - 1)];
    engine::GameObject* ship = engine::Instantiate(prefab, place->position(), place->rotation());
    // Kept inactive until its speed and rotation lock are set, so that it never runs a frame with
    // its ordinary behaviour.
    ship->SetActive(false);
    Register(*ship, *this);
    if (auto* controller = ship->GetComponent<ShipController>()) {
        controller->disableRotation = true;
        controller->speed = kCinematicShipSpeed;
    }
    ship->SetActive(true);
}

// ---- the escort freighter -------------------------------------------------------------------------

void ShipSpawner::FreighterSpawn(const std::string& faction) {
    // The mission flag and the slot 4 ship name go into the saves at once, before the routine has
    // brought the freighter in. The template's name is stored, without the clone suffix. Any
    // faction other than the two counts as pirate.
    Saves::allSaves.bools["EscortMissionIsOn"] = true;
    const engine::Handle<engine::GameObject>& freighter = faction == Helper::faction1   ? freighterF1
                                                          : faction == Helper::faction2 ? freighterF2
                                                                                        : freighterPirate;
    if (freighter) Saves::allSaves.strings["SlotShip4Slot"] = freighter->name();
    StartRoutine(SpawnFreighter(faction));
}

// Brings the freighter in beyond slot 4 and makes it the fleet's fourth ship before it wakes. The
// faction name is taken by value because the routine may outlive the caller's string.
engine::Routine ShipSpawner::SpawnFreighter(std::string faction) {
    const engine::Handle<engine::GameObject>& prefab = faction == Helper::faction1   ? freighterF1
                                                       : faction == Helper::faction2 ? freighterF2
                                                                                     : freighterPirate;
    engine::Handle<engine::Transform> slot = waypoints ? waypoints->Slot(4) : engine::Handle<engine::Transform>();
    if (!prefab || !slot || !waypointTransform) {
        engine::Log::Error("ShipSpawner: no escort freighter of " + faction + " or no slot 4 to bring it to");
        co_return;
    }
    engine::Vector3 group = waypointTransform->position();
    group.x += static_cast<float>(engine::Random::Range(-kFreighterJitter, kFreighterJitter));
    group.y += static_cast<float>(engine::Random::Range(-kFreighterJitter, kFreighterJitter));
    // The start lies on the line from the shifted group centre through the slot, further out. With
    // the group at (0, 0), the slot at (3, 4) and a distance of 100, the direction is (0.6, 0.8)
    // and the freighter starts at (63, 84).
    const engine::Vector3 away = (slot->position() - group).normalized();
    engine::GameObject* copy =
        engine::Instantiate(*prefab, slot->position() + away * kFreighterDistance, engine::Quaternion::identity());
    copy->SetActive(false);
    engine::Handle<ShipController> freighter = copy->GetComponent<ShipController>();
    if (!freighter) {
        engine::Log::Error("ShipSpawner: the escort freighter " + copy->name() + " has no ShipController");
        co_return;
    }
    // These links are made while the ship is inactive, so it already has its number and waypoint
    // when it starts. Being in allSC also makes it count towards the fleet size in the bribe
    // price.
    BuyShipButton::allSC.push_back(freighter);
    freighter->shipNumber = 4;
    freighter->targetWaypoint = slot;
    BuyShipButton::ship4SC = freighter;
    if (ShipSelection* selection = ShipSelection::instance.get()) selection->isShip4Selected = true;
    copy->SetActive(true);
    co_await engine::WaitForSeconds(kFreighterWait);
    // Either the ship or the slot may have gone during the wait, and both are needed for the jump.
    if (!freighter || !slot) co_return;
    freighter->transform().SetRight(slot->position() - freighter->transform().position());
    StartRoutine(freighter->AllyExitHyperJumpIntercept(slot->position()));
}

// ---- the presence panel ---------------------------------------------------------------------------

void ShipSpawner::Check(engine::GameObject& icon) { icon.SetActive(engine::GameObject::FindWithTag(icon.name()) != nullptr); }

// The red dot is only switched on here; hiding the button leaves it as it is.
void ShipSpawner::ShowHelpButton(bool shown) {
    if (helpFactionButton) helpFactionButton->SetActive(shown);
    if (shown && taskRedDot) taskRedDot->SetActive(true);
}

void ShipSpawner::CheckIfFactionShipExist() {
    if (!attackOrNotPanel) return;
    // An icon's name doubles as the tag of its side's ships, so an icon is active while at least
    // one object with that tag exists. Renaming an icon or a tag breaks the link.
    for (engine::Transform* icon : attackOrNotPanel->transform().children()) Check(icon->gameObject());
    if (missionInThisScene || taskAccepted || ActiveScene() == kTutorialScene || isVXShipsPresent) return;
    // Each active child counts as one side present, so the panel should hold nothing but side
    // icons. Unlike OfferHelpOrBribe, this also hides the button again when fewer than two sides
    // are left.
    int shown = 0;
    for (engine::Transform* icon : attackOrNotPanel->transform().children()) shown += icon->gameObject().activeSelf() ? 1 : 0;
    ShowHelpButton(shown >= 2 && playerStrenght > kOfferMinPlayerStrength);
}

// ---- the help offer -------------------------------------------------------------------------------

float ShipSpawner::HelpReward(float weakest, float others) { return std::trunc((others - weakest) / kHelpRewardDivisor); }

// The division drops the remainder, and a result of 0 is raised to 1 so that helping earns at
// least one point. Two sides of equal strength give a reward of 0 and still a reputation of 1.
std::int32_t ShipSpawner::HelpReputation(float helpReward) {
    const auto points = static_cast<std::int32_t>(helpReward) / kHelpReputationDivisor;
    return points == 0 ? 1 : points;
}

void ShipSpawner::OnOffHelpFactionPopup() {
    if (helpFactionPopup && helpFactionPopup->activeSelf()) {
        helpFactionPopup->SetActive(false);
        if (taskIconImage) taskIconImage->sprite = taskIcon;
        return;
    }
    if (taskIconImage) taskIconImage->sprite = crossIcon;
    const float strengths[] = {faction1Strenght, faction2Strenght, pirateStrenght};
    const engine::Asset<engine::Sprite>* icons[] = {&faction1Icon, &faction2Icon, &pirateIcon};
    int present = 0;
    float total = 0.0f;
    int weakest = -1;
    // Absent sides are left out, and the strict comparison gives a tie to the earlier side.
    // Strengths of 4000, 6000 and 9000 make the first side weakest, with 15000 against it, so the
    // reward comes from a difference of 11000. As the weakest is never above the others' sum, the
    // reward cannot be negative.
    for (int i = 0; i < 3; ++i) {
        if (strengths[i] <= 0.0f) continue;
        ++present;
        total += strengths[i];
        if (weakest < 0 || strengths[i] < strengths[weakest]) weakest = i;
    }
    if (present < 2) return;
    // Kept in a member because AcceptHelpFaction later uses this number to recognise which side is
    // being helped.
    minimumStrenght = strengths[weakest];
    if (factionIcon) factionIcon->sprite = *icons[weakest];
    reward = HelpReward(minimumStrenght, total - minimumStrenght);
    reputation = HelpReputation(reward);
    if (helpFactionPopup) helpFactionPopup->SetActive(true);
}

void ShipSpawner::AcceptHelpFaction() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    const std::pair<const std::string*, float> sides[] = {
        {&Helper::faction1, faction1Strenght}, {&Helper::faction2, faction2Strenght}, {&Helper::pirate, pirateStrenght}};
    bool* flags[] = {&defeatFaction1Task, &defeatFaction2Task, &defeatPirateTask};
    int helped = -1;
    // Finds the side whose strength equals the stored minimum exactly. The sides are in the same
    // order as in the popup, so a tie is settled the same way and the side shown is the side
    // helped.
    for (int i = 0; i < 3 && helped < 0; ++i)
        if (sides[i].second == minimumStrenght) helped = i;
    if (helped >= 0) {
        if (lists) lists->MakeAlly(*sides[helped].first);
        taskFrom = *sides[helped].first;
        for (int i = 0; i < 3; ++i) {
            // Every other side present becomes hostile and a goal of the task, which makes one or
            // two sides to defeat; a strength of zero means the side is not here.
            if (i == helped || sides[i].second == 0.0f) continue;
            if (lists) lists->MakeHostile(*sides[i].first);
            *flags[i] = true;
            ++enemyFactionsToDefeat;
        }
    }
    if (helpFactionButton) helpFactionButton->SetActive(false);
    if (helpFactionPopup) helpFactionPopup->SetActive(false);
    taskAccepted = true;
    if (taskDetails) taskDetails->SetActive(true);
}

// Clears the task's goals but leaves taskAccepted set, so CheckIfFactionShipExist does not bring
// the help button back in this sector.
void ShipSpawner::TaskFailed() {
    engine::Log::Trace("ShipSpawner: TaskFailed");
    taskFrom.clear();
    defeatFaction1Task = false;
    defeatFaction2Task = false;
    defeatPirateTask = false;
    if (taskDetails) taskDetails->SetActive(false);
    if (taskFailedMessage) taskFailedMessage->SetActive(true);
}

// ---- the bribe offer ------------------------------------------------------------------------------

std::int32_t ShipSpawner::BribeCalculate(std::int32_t reputationFaction, std::int32_t stationLevel,
                                         std::int32_t fleetSize) {
    // A random base plus a part that grows with station level, lack of reputation and fleet size.
    // At station level 2, with reputation 10 below the ceiling and 3 ships, that part is 2 * 10 *
    // 3 = 60; at the ceiling or with no ships only the base is left.
    return engine::Random::Range(kBribeBaseFrom, kBribeBaseTo) +
           stationLevel * (kBribeReputationCeiling - reputationFaction) * fleetSize;
}

void ShipSpawner::ActivateBribeButton(const std::string& bribeFaction) {
    if (bribeButton) bribeButton->SetActive(true);
    if (bribeRedDot) bribeRedDot->SetActive(true);
    factionAskingBribe = bribeFaction;
    if (bribeDialogueTxt && !bribeDialogues.empty())
        bribeDialogueTxt->text =
            bribeDialogues[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bribeDialogues.size())))]
                .GetLocalizedString();
    const std::string* key = bribeFaction == Helper::faction1   ? &Reputation::faction1Key
                             : bribeFaction == Helper::faction2 ? &Reputation::faction2Key
                             : bribeFaction == Helper::pirate   ? &Reputation::pirateKey
                                                                : nullptr;
    if (!key) return;
    const MapNodes* node = CurrentNode();
    // The price is fixed here, when the offer is made, so later changes in reputation or fleet do
    // not alter it. Without a map node the station level counts as 1.
    bribeAmount = BribeCalculate(StoredInt(*key), node ? node->stationLevel : 1,
                                 static_cast<std::int32_t>(BuyShipButton::allSC.size()));
    bribeAmountString = std::to_string(bribeAmount);
    if (bribeFactionIcon)
        bribeFactionIcon->sprite = bribeFaction == Helper::faction1   ? faction1Icon
                                   : bribeFaction == Helper::faction2 ? faction2Icon
                                                                      : pirateIcon;
}

void ShipSpawner::OnOffBribePopup() {
    if (!bribePopup) return;
    const bool open = bribePopup->activeSelf();
    bribePopup->SetActive(!open);
    if (bribeIconImage) bribeIconImage->sprite = open ? taskIcon : crossIcon;
}

// Checks the money before anything is changed, so a refused payment only plays the error sound. A
// missing Money entry counts as not enough, while money exactly equal to the price is accepted.
void ShipSpawner::ConfirmBribePay() {
    const auto money = Saves::allSaves.floats.find("Money");
    const bool affordable = money != Saves::allSaves.floats.end() && money->second >= static_cast<float>(bribeAmount);
    if (!affordable) {
        if (errorSound) errorSound->Play();
        return;
    }
    // Storing the scene both keeps the alliance for later visits through AllyBribedOwner and stops
    // OfferHelpOrBribe from asking again here.
    Saves::allSaves.strings["BribedSector"] = ActiveScene();
    if (EnemyAllyList* lists = EnemyAllyList::instance.get()) lists->MakeAlly(factionAskingBribe);
    if (GameResources* resources = GameResources::instance.get()) resources->ChangeMoney(-static_cast<float>(bribeAmount));
    else money->second -= static_cast<float>(bribeAmount);
    if (bribeButton) bribeButton->SetActive(false);
    if (bribePopup) bribePopup->SetActive(false);
}

}  // namespace fleet
