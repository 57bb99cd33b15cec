/*
 * Keeps who fights whom in the sector and turns it into each side's ship targets, layer masks and
 * missile targets. One routine sets the opening relations and then starts the refresh, which
 * rebuilds ship targets, settles beaten sides, recomputes the masks and moves the navigation
 * buttons. A second routine sorts pooled missiles and joins the lists of sides at war. Both work
 * from the same relation lists and presence flags, so a change made by MakeHostile or MakeAlly
 * takes effect at the next pass, not at once.
 */
#include "game/combat/EnemyAllyList.h"

#include <algorithm>
#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetEnemyAllyListStatics([] { EnemyAllyList::instance.reset(); });

namespace {

const std::string kPlayerMissile = "PlayerMissile";
const std::string kTutorialCompletedSetting = "TutorialCompleted";
const std::string kAreaOfKey = "AreaOf";
const std::string kLosingFactionKey = "LosingFaction";
const std::string kVXCinematicOverKey = "VXCinematicOver";
const std::string kPirateAttackSectorKey = "PirateAttackSector";

std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

// The two lists must be different objects: a vector may not insert a range of itself.
template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A name that is no known side gives 0, which adds nothing to a mask.
std::int32_t AttackLayersOf(const std::string& side) {
    if (side == Helper::player) return EnemyAllyList::kPlayerAttackLayers;
    if (side == Helper::faction1) return EnemyAllyList::kFaction1AttackLayers;
    if (side == Helper::faction2) return EnemyAllyList::kFaction2AttackLayers;
    if (side == Helper::pirate) return EnemyAllyList::kPirateAttackLayers;
    return 0;
}

std::int32_t DefenceLayerOf(const std::string& side) {
    if (side == Helper::player) return EnemyAllyList::kPlayerDefenceLayer;
    if (side == Helper::faction1) return EnemyAllyList::kFaction1DefenceLayer;
    if (side == Helper::faction2) return EnemyAllyList::kFaction2DefenceLayer;
    if (side == Helper::pirate) return EnemyAllyList::kPirateDefenceLayer;
    return 0;
}

}  // namespace

// One side's beaten-side check: its ships and flags, who takes the sector when it is gone.
struct EnemyAllyList::BeatenSide {
    // The references bind to the names and lists the caller passes in, so this record is meant to
    // last for one SideDone call and not to be stored.
    const std::string& name;
    const char* logPrefix;
    const Ships& ships;
    // A reference to the side's own flag, because SideDone clears it.
    bool& present;
    // The faction that takes the sector after the story's turn when this side lost it; empty
    // for the pirates.
    std::string storyHeir;
    const std::string& other1;
    const Ships& other1Ships;
    const std::string& other2;
    const Ships& other2Ships;
    // Names which of the spawner's task flags belongs to this side; it is read only once the
    // spawner is known to exist, so the record can be built without one.
    bool ShipSpawner::*taskFlag;
};

bool EnemyAllyList::Holds(const Sides& sides, const std::string& side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

// ---- life cycle ---------------------------------------------------------------------------------

void EnemyAllyList::Awake() {
    instance = this;
    shipSpawner = GetComponent<ShipSpawner>();
    if (FirstMonoScript* anchor = FirstMonoScript::instance.get()) currentMapNode = anchor->currentMapNode;
    StartRoutine(WaitingForCheckForMission());
}

void EnemyAllyList::Start() { StartRoutine(UpdateTargetMissiles()); }

// ---- relations ----------------------------------------------------------------------------------

EnemyAllyList::Sides* EnemyAllyList::AlliesOf(const std::string& faction) {
    if (faction == Helper::faction1) return &faction1Allies;
    if (faction == Helper::faction2) return &faction2Allies;
    if (faction == Helper::pirate) return &pirateAllies;
    return nullptr;
}

void EnemyAllyList::MakeHostile(const std::string& faction) {
    // The test keeps each side in the list once; SetTargetShipLayers depends on that.
    if (!Holds(playerEnemies, faction)) playerEnemies.push_back(faction);
    if (!Holds(playerEnemiesTmp, faction)) playerEnemiesTmp.push_back(faction);
    if (Holds(playerAllies, faction)) {
        std::erase(playerAllies, faction);
        // An alliance is held in two lists, the player's and the faction's, and both entries go
        // together. A name without an ally list of its own changes only the player's.
        if (Sides* allies = AlliesOf(faction)) std::erase(*allies, Helper::player);
    }
    // Raised even when the faction was hostile already, so listeners must bear repeats.
    enemyAddedOrRemoved.Invoke(faction);
}

void EnemyAllyList::MakeAlly(const std::string& faction) {
    std::erase(playerEnemies, faction);
    std::erase(playerEnemiesTmp, faction);
    if (!Holds(playerAllies, faction)) {
        playerAllies.push_back(faction);
        Sides* allies = AlliesOf(faction);
        if (allies && !Holds(*allies, Helper::player)) allies->push_back(Helper::player);
    }
    enemyAddedOrRemoved.Invoke(faction);
}

// Fills playerEnemies only. The faction now targets the player and counts among
// playerAllTargetsSC, but it stays out of playerAllTargetsTmpSC, and an alliance is left standing,
// unlike in MakeHostile.
void EnemyAllyList::StartAttackOnlyByFaction(const std::string& faction) {
    if (!Holds(playerEnemies, faction)) playerEnemies.push_back(faction);
    enemyAddedOrRemoved.Invoke(faction);
}

// The counterpart for the other list: the faction stays in playerEnemies and so goes on targeting
// the player. No event is raised.
void EnemyAllyList::StopAttackByPlayer(const std::string& faction) { std::erase(playerEnemiesTmp, faction); }

engine::Routine EnemyAllyList::WaitingForCheckForMission() {
    co_await engine::WaitForSecondsRealtime(kRelationsDelay);
    const std::string scene = SceneName();
    // A mission sets the relations of its own sector.
    if (scene != kTutorialScene && !ShipSpawner::missionInThisScene) SetRelationsFromReputation();
    else if (scene == kTutorialScene) SetTutorialRelations();
    // Started for mission sectors too, and after the relations are set, so that the first pass
    // already works with them.
    StartRoutine(FindAllShipsNStation());
}

// The pirates stay hostile unless the player's standing with them is above 25.
void EnemyAllyList::SetRelationsFromReputation() {
    struct Stance {
        const std::string& side;
        const std::string& key;
        int hostileAtMost;
        int alliedAtLeast;
        engine::Handle<engine::Image>& icon;
    };
    // Both limits are inclusive. For the pirates 25 is still hostile, 26 to 49 is neutral and 50
    // is allied; for the factions -25 is hostile, -24 to 24 neutral and 25 allied.
    const Stance stances[] = {
        {Helper::faction1, Reputation::faction1Key, -25, 25, faction1Icon},
        {Helper::faction2, Reputation::faction2Key, -25, 25, faction2Icon},
        {Helper::pirate, Reputation::pirateKey, 25, 50, pirateIcon},
    };
    for (const Stance& stance : stances) {
        // A standing not yet saved is stored as 0, which leaves factions 1 and 2 neutral and makes
        // the pirates hostile.
        const int standing = Saves::allSaves.ints.try_emplace(stance.key, 0).first->second;
        if (standing <= stance.hostileAtMost) MakeHostile(stance.side);
        else if (standing >= stance.alliedAtLeast) MakeAlly(stance.side);
        else if (stance.icon) stance.icon->color = Helper::neutralColor;
    }
}

// Whatever the reputations: faction 2 allied, the pirates hostile, faction 1 left as it is.
void EnemyAllyList::SetTutorialRelations() {
    engine::Settings::SetString(kTutorialCompletedSetting, "True");
    MakeAlly(Helper::faction2);
    MakeHostile(Helper::pirate);
}

// ---- the refresh --------------------------------------------------------------------------------

engine::Routine EnemyAllyList::FindAllShipsNStation() {
    co_await engine::WaitForSecondsRealtime(kFirstRefreshDelay);
    while (true) {
        // Taken before the rebuild, so that AllPlayerTargets can tell a sector that has just been
        // cleared from one that was calm before.
        prevAllPlayerTargets = static_cast<std::int32_t>(playerAllTargetsSC.size());
        AllPlayerTargets();
        // Must run before the three side rebuilds, which raise the flag again for a freighter
        // still under threat; otherwise it would stay up after the last threat has gone.
        ClearEscortFreighterFlags();
        AllFaction1Targets();
        AllFaction2Targets();
        AllPirateTargets();
        Faction1Done();
        Faction2Done();
        PirateDone();
        SetTargetShipLayers();
        NavMenuChanges();
        // Game time, so the refresh rests while the game is paused, whereas the opening delays run
        // on real time.
        co_await engine::WaitForSeconds(kRefreshSeconds);
    }
}

// Each side is asked for by name, so the result keeps one order and holds no ship list twice,
// whatever the order of the relations.
EnemyAllyList::Ships EnemyAllyList::TargetsOf(const Sides& sides) const {
    Ships targets;
    if (Holds(sides, Helper::faction1)) Append(targets, allFaction1SC);
    if (Holds(sides, Helper::faction2)) Append(targets, allFaction2SC);
    if (Holds(sides, Helper::pirate)) Append(targets, allPirateSC);
    return targets;
}

void EnemyAllyList::AllPlayerTargets() {
    playerAllTargetsSC = TargetsOf(playerEnemies);
    // True when the last enemy has gone since the previous pass, or while no opening save has been
    // made. Counts of 3 then 0 ask for a save; 0 then 0 ask for one only the first time.
    const bool turnedCalm = prevAllPlayerTargets > 0 || !savedInStart;
    if (playerAllTargetsSC.empty() && turnedCalm && !isCinematicScene && !hostileShipEnteringSector &&
        !ShipSpawner::missionInThisScene) {
        savedInStart = true;
        RequestAutoSave();
    }
    playerAllTargetsTmpSC = TargetsOf(playerEnemiesTmp);
}

// The page manager's save process has gates of its own; a scene without one (a test scene) saves nothing.
void EnemyAllyList::RequestAutoSave() {
    if (PageManager* pages = engine::FindObjectOfType<PageManager>()) pages->SaveEverythingMidGame();
}

void EnemyAllyList::ClearEscortFreighterFlags() {
    for (const auto* freighter : {&escortFreighterF1SC, &escortFreighterF2SC, &escortFreighterPirateSC})
        if (*freighter) (*freighter)->enemyPresentForEscortFreighter = false;
}

// The AI sides always fight each other, whatever their relations with the player, and attack the
// escort freighter another side gave the player.
void EnemyAllyList::RebuildSideTargets(const std::string& side, Ships& all, Ships& withoutFighters,
                                       const Ships& otherAll1, const Ships& otherNoFighters1, const Ships& otherAll2,
                                       const Ships& otherNoFighters2, const engine::Handle<ShipController>& freighter1,
                                       const engine::Handle<ShipController>& freighter2) {
    Ships targets;
    Ships targetsWithoutFighters;
    // The same test decides the player's part in the masks, so a side's target list and its layers
    // agree.
    if (Holds(playerEnemies, side)) {
        Append(targets, allPlayerSC);
        Append(targetsWithoutFighters, allPlayerSCExcludingFighters);
    }
    Append(targets, otherAll1);
    Append(targetsWithoutFighters, otherNoFighters1);
    Append(targets, otherAll2);
    Append(targetsWithoutFighters, otherNoFighters2);
    // One freighter at most is added: when both rivals have given one, the first is taken.
    const engine::Handle<ShipController>& freighter = freighter1 ? freighter1 : freighter2;
    if (freighter) {
        targets.push_back(freighter);
        targetsWithoutFighters.push_back(freighter);
        freighter->enemyPresentForEscortFreighter = true;
    }
    all = std::move(targets);
    withoutFighters = std::move(targetsWithoutFighters);
}

void EnemyAllyList::AllFaction1Targets() {
    if (!isFaction1Present) return;
    // The ship lists share one type, so a swapped pair would still compile. The order is this
    // side's two results, then for each rival its full list and its list without fighters. The
    // freighters are the rivals', not the side's own.
    RebuildSideTargets(Helper::faction1, faction1AllTargetsSC, faction1AllTargetsSCExcludingFighters, allFaction2SC,
                       allFaction2SCExcludingFighters, allPirateSC, allPirateSCExcludingFighters, escortFreighterF2SC,
                       escortFreighterPirateSC);
}

void EnemyAllyList::AllFaction2Targets() {
    if (!isFaction2Present) return;
    RebuildSideTargets(Helper::faction2, faction2AllTargetsSC, faction2AllTargetsSCExcludingFighters, allFaction1SC,
                       allFaction1SCExcludingFighters, allPirateSC, allPirateSCExcludingFighters, escortFreighterF1SC,
                       escortFreighterPirateSC);
}

void EnemyAllyList::AllPirateTargets() {
    if (!isPiratePresent) return;
    RebuildSideTargets(Helper::pirate, pirateAllTargetsSC, pirateAllTargetsSCExcludingFighters, allFaction1SC,
                       allFaction1SCExcludingFighters, allFaction2SC, allFaction2SCExcludingFighters,
                       escortFreighterF1SC, escortFreighterF2SC);
}

void EnemyAllyList::SetTargetShipLayers() {
    playerTargetShipLayerAttack = 0;
    playerTargetShipLayerDefence = 0;
    for (const std::string& side : playerEnemies) {
        // Adding works like a bitwise OR only while no bit comes twice. Adding 1 << 9 to itself
        // gives 1 << 10, a different layer, so a side listed twice would spoil the mask.
        playerTargetShipLayerAttack += AttackLayersOf(side);
        playerTargetShipLayerDefence += DefenceLayerOf(side);
    }
    // The two rivals are always in an AI side's masks; the player's layers join only while that
    // side is among playerEnemies.
    auto against = [&](const std::string& side, const std::string& other1, const std::string& other2,
                       std::int32_t& attack, std::int32_t& defence) {
        const bool fightsPlayer = Holds(playerEnemies, side);
        attack = AttackLayersOf(other1) + AttackLayersOf(other2) + (fightsPlayer ? kPlayerAttackLayers : 0);
        defence = DefenceLayerOf(other1) + DefenceLayerOf(other2) + (fightsPlayer ? kPlayerDefenceLayer : 0);
    };
    against(Helper::faction1, Helper::faction2, Helper::pirate, faction1TargetShipLayerAttack,
            faction1TargetShipLayerDefence);
    against(Helper::faction2, Helper::faction1, Helper::pirate, faction2TargetShipLayerAttack,
            faction2TargetShipLayerDefence);
    against(Helper::pirate, Helper::faction1, Helper::faction2, pirateTargetShipLayerAttack,
            pirateTargetShipLayerDefence);
}

// A scene without the navigation bar (a test scene) has no option buttons to move.
void EnemyAllyList::NavMenuChanges() {
    if (!navMenu) return;
    if (!playerAllTargetsSC.empty()) {
        // The visibility test keeps a pass from hiding buttons that are already hidden.
        if (navMenu->isOptionButtonsVisible) navMenu->HideOptionButtons();
        return;
    }
    // Having no targets is not enough to bring the buttons back: enemies on their way in, the
    // tutorial and a mission each keep them hidden.
    if (hostileShipEnteringSector || navMenu->isOptionButtonsVisible || SceneName() == kTutorialScene ||
        ShipSpawner::missionInThisScene)
        return;
    navMenu->ShowOptionButtons();
}

// ---- missile lists ------------------------------------------------------------------------------

engine::Routine EnemyAllyList::UpdateTargetMissiles() {
    co_await engine::WaitForSeconds(kFirstMissileSortDelay);
    StoreInRightList();
    // The AI sides are always at war with each other, so their missile lists are joined once,
    // here, with no look at relations. The pairings with the player wait for the loop, since they
    // depend on playerEnemies.
    if (isFaction1Present) {
        if (isFaction2Present) Append(allMissilesToTargetF1, faction2Missiles);
        if (isPiratePresent) Append(allMissilesToTargetF1, pirateMissiles);
    }
    if (isFaction2Present) {
        if (isFaction1Present) Append(allMissilesToTargetF2, faction1Missiles);
        if (isPiratePresent) Append(allMissilesToTargetF2, pirateMissiles);
    }
    if (isPiratePresent) {
        if (isFaction1Present) Append(allMissilesToTargetPirate, faction1Missiles);
        if (isFaction2Present) Append(allMissilesToTargetPirate, faction2Missiles);
    }
    while (true) {
        const ObjectPool* pool = ObjectPool::SharedInstance.get();
        // The pool is sorted again only when it holds more objects than at the last sort: growth
        // from 40 to 45 causes one sort, and later checks at 45 cause none.
        if (pool && pool->pooledObjects.size() > totalPooledObjectsLastTime) {
            totalPooledObjectsLastTime = pool->pooledObjects.size();
            StoreInRightList();
        }
        // Tried at every check, because a side can turn hostile while the scene runs; once paired,
        // the call returns at once.
        PairWithPlayer(Helper::faction1, isFaction1Present, isPlayerTargetingF1, faction1Missiles,
                       allMissilesToTargetF1);
        PairWithPlayer(Helper::faction2, isFaction2Present, isPlayerTargetingF2, faction2Missiles,
                       allMissilesToTargetF2);
        PairWithPlayer(Helper::pirate, isPiratePresent, isPlayerTargetingPirate, pirateMissiles,
                       allMissilesToTargetPirate);
        co_await engine::WaitForSeconds(kMissileCheckSeconds);
    }
}

// Only the pool of missiles, effects and fighters holds missiles; the gun-shot pool is not searched.
void EnemyAllyList::StoreInRightList() {
    // The whole pool is walked again each time, so without clearing, missiles sorted earlier would
    // be listed twice.
    playerMissiles.clear();
    faction1Missiles.clear();
    faction2Missiles.clear();
    pirateMissiles.clear();
    const ObjectPool* pool = ObjectPool::SharedInstance.get();
    if (!pool) return;
    for (const auto& object : pool->pooledObjects) {
        if (!object) continue;
        // Inactive missiles are sorted in as well, since the pool will launch them later; whoever
        // picks a target has to test for activity, as DefenceTurret does.
        const std::string& tag = object->tag();
        if (tag == kPlayerMissile) playerMissiles.push_back(object);
        else if (tag == Helper::faction1Missile) faction1Missiles.push_back(object);
        else if (tag == Helper::faction2Missile) faction2Missiles.push_back(object);
        else if (tag == Helper::pirateMissile) pirateMissiles.push_back(object);
    }
}

// A pairing is never undone: a side allied after it was paired stays in the player's list.
void EnemyAllyList::PairWithPlayer(const std::string& side, bool present, bool& paired, const Missiles& sideMissiles,
                                   Missiles& sideTargets) {
    // Without the paired flag each check would append the same missiles again.
    if (paired || !present || !Holds(playerEnemies, side)) return;
    Append(allMissilesToTargetPlayer, sideMissiles);
    // The pairing goes both ways: the player's defences get the side's missiles, and the side's
    // defences get the player's.
    Append(sideTargets, playerMissiles);
    paired = true;
}

// ---- beaten sides -------------------------------------------------------------------------------

void EnemyAllyList::Faction1Done() {
    // Faction 2 is named twice on purpose: first as the story's heir, then as the first rival with
    // its ships.
    SideDone({Helper::faction1, "F1.", allFaction1SC, isFaction1Present, Helper::faction2, Helper::faction2,
              allFaction2SC, Helper::pirate, allPirateSC, &ShipSpawner::defeatFaction1Task});
}

void EnemyAllyList::Faction2Done() {
    SideDone({Helper::faction2, "F2.", allFaction2SC, isFaction2Present, Helper::faction1, Helper::faction1,
              allFaction1SC, Helper::pirate, allPirateSC, &ShipSpawner::defeatFaction2Task});
}

void EnemyAllyList::PirateDone() {
    // The empty heir keeps the pirates out of the story rule, so only the ships left in the sector
    // decide who follows them.
    SideDone({Helper::pirate, "Pirate.", allPirateSC, isPiratePresent, "", Helper::faction1, allFaction1SC,
              Helper::faction2, allFaction2SC, &ShipSpawner::defeatPirateTask});
}

// Acts once per presence: a side brought in again can be beaten again.
void EnemyAllyList::SideDone(const BeatenSide& side) {
    // While hostile ships are still entering, an empty list does not mean defeat, so the check
    // waits for a later pass.
    if (!side.ships.empty() || !side.present || hostileShipEnteringSector) return;
    const std::string scene = SceneName();
    if (scene == kTutorialScene) {
        // In the tutorial a beaten side only loses its presence: no sector changes hands and
        // nothing is paid or failed.
        side.present = false;
        return;
    }
    // An active defence mission leaves the sector's ownership and the Done entry alone, but the
    // pirate payment and the help task below still go ahead.
    if (!defenceMission || !defenceMission->activeInHierarchy()) {
        Saves::allSaves.strings[side.name + "Done"] = scene;
        TakeCurrentNode(side.logPrefix);
        const bool lostTheStorysTurn = !side.storyHeir.empty() && Saves::GetString(kLosingFactionKey) == side.name &&
                                       Saves::allSaves.strings.contains(kVXCinematicOverKey);
        if (lostTheStorysTurn) GiveSector(side.storyHeir);
        else if (!side.other1Ships.empty() && side.other2Ships.empty()) GiveSector(side.other1);
        else if (side.other1Ships.empty() && !side.other2Ships.empty()) GiveSector(side.other2);
    }
    if (side.name == Helper::pirate) PayPirateAttack();
    if (shipSpawner) {
        // Comes before the failure test, because a counted defeat clears taskFrom and the side
        // that asked can then no longer fail the task.
        if ((*shipSpawner).*side.taskFlag) CheckIfTaskCompleted();
        if (shipSpawner->taskFrom == side.name) shipSpawner->TaskFailed();
    }
    // From here on the first test in SideDone turns the side away, so the steps above are not
    // repeated at each refresh.
    side.present = false;
}

// The anchor may not have found the node when these lists woke; it is asked once more.
void EnemyAllyList::TakeCurrentNode(const std::string& logPrefix) {
    if (currentMapNode) return;
    engine::Log::Error(logPrefix + " Map node is null" + SceneName());
    if (FirstMonoScript* anchor = FirstMonoScript::instance.get()) {
        anchor->GetCurrentNode();
        currentMapNode = anchor->currentMapNode;
    }
    // Logs the node's name if the second try found it, and nothing after the question mark if it
    // did not.
    engine::Log::Error(logPrefix + " Still null?: " + (currentMapNode ? currentMapNode->gameObject().name() : ""));
}

void EnemyAllyList::GiveSector(const std::string& owner) {
    // Saved before the node is looked at, so the new owner is recorded even when the map node
    // cannot be found or coloured.
    Saves::allSaves.strings[kAreaOfKey + SceneName()] = owner;
    MapNodes* node = currentMapNode.get();
    if (!node) return;
    // All three flags are rewritten together, which removes the former owner as it sets the new
    // one.
    node->isFaction1Area = owner == Helper::faction1;
    node->isFaction2Area = owner == Helper::faction2;
    node->isPirateArea = owner == Helper::pirate;
    // A node under the closed map has not woken and taken its image yet.
    engine::Image* image = node->childImage.get();
    if (!image && node->transform().childCount() > 0) image = node->transform().GetChild(0)->GetComponent<engine::Image>();
    if (!image) return;
    if (!mapDrawGraph) {
        engine::Log::Error("EnemyAllyList: mapDrawGraph is null");
        return;
    }
    // Anything other than the two factions gets the pirate colour; the callers pass only these
    // three sides.
    image->color = owner == Helper::faction1   ? mapDrawGraph->faction1Color
                   : owner == Helper::faction2 ? mapDrawGraph->faction2Color
                                               : mapDrawGraph->pirateColor;
}

// The story's pirate attack is repelled: paid once, since the key goes.
void EnemyAllyList::PayPirateAttack() {
    const std::string scene = SceneName();
    // Beating pirates in any other sector leaves the story's attack open.
    if (Saves::GetString(kPirateAttackSectorKey) != scene) return;
    Saves::allSaves.strings.erase(kPirateAttackSectorKey);
    if (GameResources* money = GameResources::instance.get()) money->ChangeMoney(kPirateAttackReward);
    else engine::Log::Error("EnemyAllyList: no GameResources to pay the repelled pirate attack");
    CheckForMissions* missions = CheckForMissions::instance.get();
    if (!missions) {
        engine::Log::Error("EnemyAllyList: CheckForMissions is null");
        return;
    }
    if (missions->pirateAttackStoryObjective) missions->pirateAttackStoryObjective->SetActive(false);
    // The routine is started on the missions component, so it belongs to that object and not to
    // these lists.
    missions->StartRoutine(missions->MissionCompMessageStory());
}

void EnemyAllyList::CheckIfTaskCompleted() {
    ShipSpawner* spawner = shipSpawner.get();
    if (!spawner) return;
    // The side that asked for help may be lost from now on without failing the task.
    spawner->taskFrom.clear();
    // With two sides to defeat, the first brings the count to 1 and stops here, and the second
    // brings it to 0 and is paid. A further call would reach -1 and pay nothing, since only 0
    // passes.
    if (--spawner->enemyFactionsToDefeat != 0) return;
    // No reward once the game-over page is showing, even though the defeat has been counted.
    if (gameOverPage && gameOverPage->activeInHierarchy()) return;
    // The fraction is dropped, not rounded: a reward of 150.75 pays 150.
    if (GameResources* money = GameResources::instance.get()) money->ChangeMoney(std::trunc(spawner->reward));
    else engine::Log::Error("EnemyAllyList: no GameResources to pay the help task");
    const std::int32_t points = spawner->reputation;
    if (Reputation* standing = engine::FindObjectOfType<Reputation>()) {
        // Only one ally gains reputation, the first found in this order. With no ally the money is
        // still paid but no standing changes.
        if (Holds(playerAllies, Helper::faction1)) standing->ChangeReputationF1(points);
        else if (Holds(playerAllies, Helper::faction2)) standing->ChangeReputationF2(points);
        else if (Holds(playerAllies, Helper::pirate)) standing->ChangeReputationPirate(points);
    } else {
        engine::Log::Error("EnemyAllyList: no Reputation to reward the help task");
    }
    engine::Log::Trace("Adding reputation; " + std::to_string(points));
    if (spawner->taskCompletedMessage) spawner->taskCompletedMessage->SetActive(true);
    if (spawner->taskDetails) spawner->taskDetails->SetActive(false);
}

}  // namespace fleet
