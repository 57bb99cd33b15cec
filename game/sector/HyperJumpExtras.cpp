/*
 * Handles what follows when a player ship is lost and when the fleet's last awaited ship departs.
 * CheckIfShouldHyperJump takes the lost ship off the roster, and if the ships that remain were
 * waiting only for it, runs RelatedHyperJump and opens the map; otherwise, and after the map, it
 * tests for game over. RelatedHyperJump picks the enemies that will follow, saves the fleet's
 * stats and rolls a new owner for the area. The results go into ShipSpawner's statics and the
 * save.
 */
#include "game/sector/HyperJumpExtras.h"

#include <algorithm>
#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/MainScript2.h"
#include "game/sector/ShipSelection.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

constexpr int kMinFollowers = 1;
constexpr int kMaxFollowers = 3;

// A key that was never stored reads as 0. Looking it up with find keeps a mere read from adding an
// entry to the save.
std::int32_t StoredInt(const std::string& key) {
    const auto it = Saves::allSaves.ints.find(key);
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

PageManager* PageManagerOf(const ShipController& ship) {
    auto* pageManager = dynamic_cast<PageManager*>(ship.pageManager.get());
    return pageManager ? pageManager : engine::FindObjectOfType<PageManager>();
}

// The ship's own target mover comes first, then the page manager's; the result is null when
// neither exists, so callers must test it.
TargetMover* TargetMoverOf(const ShipController& ship) {
    if (ship.targetMover) return ship.targetMover.get();
    PageManager* pageManager = PageManagerOf(ship);
    return pageManager ? pageManager->targetMover.get() : nullptr;
}

}  // namespace

static engine::ResetHook resetHyperJumpExtrasStatics([] { HyperJumpExtras::instance.reset(); });

void HyperJumpExtras::Awake() { instance = this; }

void HyperJumpExtras::Start() { cam = engine::Camera::main(); }

// ---- the loss of a player ship ----------------------------------------------------------------------

engine::Routine HyperJumpExtras::CheckIfShouldHyperJump(engine::Handle<ShipController> shipController,
                                                        engine::Handle<ShipSelection> shipSelection) {
    if (!shipController) co_return;
    ShipController* lost = shipController.get();
    // The slot is emptied before anything else happens, because GameOverTest decides by the slots
    // alone. The selection flag is cleared with it, so no empty slot stays selected.
    if (BuyShipButton::ship1SC.get() == lost) {
        if (shipSelection) shipSelection->isShip1Selected = false;
        BuyShipButton::ship1SC.reset();
    } else if (BuyShipButton::ship2SC.get() == lost) {
        if (shipSelection) shipSelection->isShip2Selected = false;
        BuyShipButton::ship2SC.reset();
    } else if (BuyShipButton::ship3SC.get() == lost) {
        if (shipSelection) shipSelection->isShip3Selected = false;
        BuyShipButton::ship3SC.reset();
    } else if (BuyShipButton::ship4SC.get() == lost) {
        if (shipSelection) shipSelection->isShip4Selected = false;
        BuyShipButton::ship4SC.reset();
        CheckForMissions* missions = CheckForMissions::instance.get();
        // Slot 4 holds the escort freighter, so losing it also fails the escort mission.
        if (missions && missions->escort) missions->escort->MissionFailed();
        else engine::Log::Error("HyperJumpExtras: no escort mission to fail for " + lost->gameObject().name());
    }
    // The lost ship must be gone from this list before the test below asks whether any ship
    // remains, and before RelatedHyperJump saves the stats of every ship in it.
    auto& all = BuyShipButton::allSC;
    all.erase(std::remove_if(all.begin(), all.end(), [lost](const auto& ship) { return ship.get() == lost; }),
              all.end());

    // A ship that jumped, or was counted out, before it was lost is not counted again.
    MainScript2* companion = lost->mainScript2.get();
    // The count comes first in the condition, so the ship is counted out even when no other ship
    // is left; the jump itself needs at least one remaining.
    if (companion && companion->CountOutOfDeparture() && !all.empty()) {
        RelatedHyperJump(*lost);
        engine::Handle<PageManager> pageManager = PageManagerOf(*lost);
        co_await engine::WaitForSeconds(kMapDelay);
        // The ship can be destroyed during either wait, so its handle is tested again after each.
        // If it is gone, the routine ends without the game over test.
        if (!shipController) co_return;
        if (pageManager) {
            MainScript2::OpenMapPage(*pageManager, cam.get());
            // A page manager that disappears also ends the wait; otherwise the routine would never
            // resume.
            co_await engine::WaitUntil(
                [pageManager] { return !pageManager || (pageManager->mapAStar && pageManager->mapAStar->activeInHierarchy()); });
            if (!shipController) co_return;
            if (pageManager && pageManager->aILerp) pageManager->aILerp->Click();
        }
    }
    GameOverTest(*shipController);
}

void HyperJumpExtras::GameOverTest(const ShipController& ship) {
    // Slot 4 is left out on purpose of the rule: a surviving freighter alone does not keep the
    // game going.
    if (BuyShipButton::ship1SC || BuyShipButton::ship2SC || BuyShipButton::ship3SC) return;
    if (LevelLoader* loader = LevelLoader::instance.get()) loader->isGameOver = true;
    if (PageManager* pageManager = PageManagerOf(ship)) pageManager->GoToSelectedPage(ship.gameOverPage.get());
    if (TargetMover* targetMover = TargetMoverOf(ship))
        for (auto& hidden : targetMover->disableOnHyperJumpPage)
            if (hidden) hidden->SetActive(false);
}

// ---- the last ship's jump ---------------------------------------------------------------------------

void HyperJumpExtras::RelatedHyperJump(ShipController& shipController) {
    // With a mission in the scene no followers are picked and the lists keep what they held; stats
    // and owner are still handled.
    if (!ShipSpawner::missionInThisScene) PickFollowers(shipController);
    for (auto& ship : BuyShipButton::allSC)
        if (ship && ship->shipStats) ship->shipStats->SaveStatsAfterJump();
    if (ActiveScene() != kTutorialScene) RollOwner();
}

void HyperJumpExtras::PickFollowers(const ShipController& shipController) {
    int count = engine::Random::RangeInclusive(kMinFollowers, kMaxFollowers);
    const std::int32_t pirateReputation = StoredInt(Reputation::pirateKey);
    // At or below the follow threshold pirates are sure to be willing; above it the chance is one
    // half. The pirate branch below still requires a reputation under its own ceiling.
    const bool piratesWillFollow = pirateReputation <= kFollowThreshold || engine::Random::value() > 0.5f;
    // The lists are cleared before any early return, so a jump without followers does not carry
    // over those of the jump before.
    ShipSpawner::enemiesFollowingPlayer = {};
    ShipSpawner::enemyFollowingHulls = {};
    ShipSpawner::enemyFollowingShields = {};
    ShipSpawner::enemyFollowingEnergies = {};

    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const MapNodes* node = anchor ? anchor->currentMapNode.get() : nullptr;
    if (!lists || !node) {
        engine::Log::Error("HyperJumpExtras: no faction lists or current node to pick followers from");
        return;
    }
    const ShipSpawner* spawner = shipController.shipSpawner ? shipController.shipSpawner.get()
                                                            : engine::FindObjectOfType<ShipSpawner>();
    const bool afterCinematic = Saves::allSaves.strings.count("VXCinematicOver") > 0;
    const std::string losing = Saves::GetString("LosingFaction");
    // Once the save has the VXCinematicOver entry, the side stored as LosingFaction is shown under
    // the Vorrax name. Only the displayed text changes; factionFollowingPlayer keeps the side
    // itself.
    auto displayName = [&](const std::string& side, const engine::LocalizedString ShipSpawner::*own) {
        if (!spawner) return std::string();
        return (afterCinematic && losing == side ? spawner->vorraxLocalized : spawner->*own).GetLocalizedString();
    };

    const EnemyAllyList::Ships* carriers = nullptr;
    // A side follows only from its own area, with neither other side present. Factions need a
    // reputation strictly below the threshold, so a value equal to it brings none. If no branch
    // applies, carriers stays null and the lists stay empty.
    if (node->isFaction1Area && !lists->isFaction2Present && !lists->isPiratePresent &&
        StoredInt(Reputation::faction1Key) < kFollowThreshold) {
        carriers = &lists->allFaction1CarriersSC;
        ShipSpawner::factionFollowingPlayerLocalized = displayName(Helper::faction1, &ShipSpawner::faction1Localized);
        ShipSpawner::factionFollowingPlayer = Helper::faction1;
    } else if (node->isFaction2Area && !lists->isFaction1Present && !lists->isPiratePresent &&
               StoredInt(Reputation::faction2Key) < kFollowThreshold) {
        carriers = &lists->allFaction2CarriersSC;
        ShipSpawner::factionFollowingPlayerLocalized = displayName(Helper::faction2, &ShipSpawner::faction2Localized);
        ShipSpawner::factionFollowingPlayer = Helper::faction2;
    } else if (node->isPirateArea && !lists->isFaction1Present && !lists->isFaction2Present &&
               pirateReputation < kPirateFollowCeiling && piratesWillFollow) {
        carriers = &lists->allPirateCarriersSC;
        if (spawner) ShipSpawner::factionFollowingPlayerLocalized = spawner->pirateLocalized.GetLocalizedString();
        ShipSpawner::factionFollowingPlayer = Helper::pirate;
    }
    if (!carriers) return;
    count = std::min(count, static_cast<int>(carriers->size()));
    // The first carriers in the list are taken, and one that is skipped is not replaced: with a
    // count of 3 and one carrier marked cantKilled, two follow.
    for (int i = 0; i < count; ++i) {
        const ShipController* carrier = (*carriers)[static_cast<std::size_t>(i)].get();
        if (carrier && !carrier->cantKilled) AddEnemiesToPrevSceneList(*carrier);
    }
}

void HyperJumpExtras::AddEnemiesToPrevSceneList(const ShipController& SC) {
    const ShipStats* stats = SC.shipStats.get();
    const MainScript2* companion = SC.mainScript2.get();
    const float jumpCost = companion ? static_cast<float>(companion->energyRequiredToJump) : 0.0f;
    // The four lists run in parallel: the same index in each describes one ship. Missing stats are
    // therefore pushed as zeros rather than left out, which would shift every later ship.
    ShipSpawner::enemiesFollowingPlayer.push_back(SC.gameObject().name());
    ShipSpawner::enemyFollowingHulls.push_back(stats ? stats->hullShip : 0);
    ShipSpawner::enemyFollowingShields.push_back(stats ? stats->shieldShip : 0.0f);
    // The follower arrives with the jump already paid for: 80 energy and a cost of 30 are stored
    // as 50.
    ShipSpawner::enemyFollowingEnergies.push_back((stats ? stats->energyShip : 0.0f) - jumpCost);
}

std::string HyperJumpExtras::OwnerFromRoll(float r, float f1, float f2, bool faction1Present, bool faction2Present,
                                           bool piratePresent) {
    // The strengths are laid end to end as ranges. With 30, 50 and 20 for the pirates, a roll of
    // 12 gives faction 1, 45 faction 2 and 90 the pirates. A roll of exactly 30 or 80 gives
    // nobody, and so does one that lands on a side not present.
    const float f12 = f1 + f2;
    if (f1 > r && faction1Present) return Helper::faction1;
    if (f1 < r && r < f12 && faction2Present) return Helper::faction2;
    if (f12 < r && piratePresent) return Helper::pirate;
    return {};
}

// Only a side that was drawn is written; an undrawn roll leaves the stored owner alone.
void HyperJumpExtras::RollOwner() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return;
    const float f1 = ShipSpawner::faction1Strenght;
    const float f2 = ShipSpawner::faction2Strenght;
    const float total = f1 + f2 + ShipSpawner::pirateStrenght;
    // The roll is cut to a whole number, so it can meet a boundary exactly: 30.7 becomes 30.
    const float r = std::trunc(engine::Random::Range(0.0f, total));
    const std::string owner =
        OwnerFromRoll(r, f1, f2, lists->isFaction1Present, lists->isFaction2Present, lists->isPiratePresent);
    // The key carries the name of the scene that is active now, so the owner is stored for the
    // area where the jump starts.
    if (!owner.empty()) Saves::allSaves.strings["AreaOf" + ActiveScene()] = owner;
}

}  // namespace fleet
