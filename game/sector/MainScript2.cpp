/*
 * Carries a ship through destruction, the jump out, arrival, flight from a lost battle and presses
 * of the pointer. The longer sequences are routines that suspend between steps, so they test the
 * ship's handle again after a wait before using it. In a departure the ships share the counter on
 * TargetMover: they prepare and jump on their own, and the one that brings the counter to zero
 * opens the map and starts the flight. The marked target is shared too, through
 * prevSelectedEnemySC, so marking one ship unmarks the previous one.
 */
#include "game/sector/MainScript2.h"

#include <algorithm>
#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/DestroyedShip.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/Explosion.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/Station.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/HyperJumpExtras.h"
#include "game/sector/ShipSelection.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/HideAllUI.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

// Drawing orders above the ship's own: small explosions and the big one of a large ship at +1,
// the big one of a fighter stepping down from +3 through its particle renderers.
constexpr int kExplosionOrderOffset = 1;
constexpr int kFighterBigExplosionTopOffset = 3;

void Place(engine::GameObject& effect, engine::Vector3 position, float scale) {
    effect.transform().SetPosition(position);
    effect.transform().SetLocalScale({scale, scale, scale});
}

// The order changes by step for each entry, an empty one included, so the layering follows the
// place in PSRS. A fighter at order 10 gets 13, 12, 11 and so on for its big explosion; a step of
// 0 puts the renderers on one order.
void SetOrders(engine::GameObject& effect, int firstOrder, int step) {
    auto* explosion = effect.GetComponent<Explosion>();
    if (!explosion) return;
    int order = firstOrder;
    for (auto& renderer : explosion->PSRS) {
        if (renderer) renderer->sortingOrder = order;
        order += step;
    }
}

}  // namespace

// The flags are tried in this order and the first match pays, so a ship is taken off one side at
// most. Zeroing totalValue makes a second call for the same ship subtract nothing.
void MainScript2::TakeValueOffSide(ShipController& ship) {
    if (ship.isPlayerCarrier || ship.isPlayerFighter) ShipSpawner::playerStrenght -= ship.totalValue;
    else if (ship.isFaction1) ShipSpawner::faction1Strenght -= ship.totalValue;
    else if (ship.isFaction2) ShipSpawner::faction2Strenght -= ship.totalValue;
    else if (ship.isPirate) ShipSpawner::pirateStrenght -= ship.totalValue;
    ship.totalValue = 0.0f;
}

engine::GameObject* MainScript2::TakePooled(const std::string& name) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    engine::GameObject* effect = pool ? pool->GetPooledObject(name) : nullptr;
    if (!effect) engine::Log::Error("MainScript2: the pool has no free \"" + name + "\" for " + gameObject().name());
    return effect;
}

engine::Routine MainScript2::DeathExplosion() {
    engine::Handle<ShipController> ship = GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("MainScript2: no ShipController on " + gameObject().name());
        co_return;
    }
    const bool largeShip = ship->isPlayerCarrier || ship->isEnemyCarrier || ship->isEnemyFreighter;
    if (largeShip && boostsParent) boostsParent->SetActive(false);
    // The value comes off before RoutIfOutnumbered below, which compares the strengths of the
    // sides without the dying ship.
    TakeValueOffSide(*ship);
    if (ship->isStation) FailDefenceOfStation(*ship);
    if ((ship->isEnemyCarrier || ship->isEnemyFreighter) && ship->shipSpawner) {
        if (engine::SceneManager::GetActiveScene().name() != kTutorialScene) ChangeReputationForKill(*ship);
        if (!ShipSpawner::missionInThisScene) RoutIfOutnumbered(*ship);
    }

    if (ship->IsFighter()) {
        if (ship->deathWithoutExplosion) {
            // The flag is cleared on both fighter paths because the object is switched off, not
            // destroyed, and would carry it into its next use.
            ship->deathWithoutExplosion = false;
            gameObject().SetActive(false);
            co_return;
        }
        co_await Explode(ship, engine::Random::Range(2, 4),
                         {kFighterSpread, kFighterSpread, 1.5f, 2.0f, 1.1f, 1.4f});
        if (!ship) co_return;
        BigFighterExplosion(*ship);
        if (ship->isEnemyFighter && engine::SceneManager::GetActiveScene().name() != kTutorialScene)
            DropLoot(false, 0);
        ship->deathWithoutExplosion = false;
        gameObject().SetActive(false);
    } else if (largeShip || ship->isStation) {
        co_await Explode(ship, engine::Random::Range(3, 5), {kShipSpreadX, kShipSpreadY, 4.0f, 5.0f, 1.3f, 1.7f});
        if (!ship) co_return;
        // Position and rotation are read first, and the loss is handed over while the ship is
        // still active. Nothing below this point suspends, so the wreck, the big explosion and the
        // loot appear in the same step that hides the ship.
        const engine::Vector3 position = transform().position();
        const engine::Quaternion rotation = transform().rotation();
        if (ship->isPlayerCarrier) HandOverLoss(*ship);
        gameObject().SetActive(false);
        LeaveWreck(*ship, position, rotation);
        BigShipExplosion(*ship, position);
        if (!ship->isPlayerCarrier && engine::SceneManager::GetActiveScene().name() != kTutorialScene)
            DropLoot(true, shipClass);
    }
}

void MainScript2::FailDefenceOfStation(const ShipController& ship) {
    auto* station = ship.GetComponent<Station>();
    if (station && station->defenceMission && ShipSpawner::missionInThisScene) station->DefenceMissionFailed();
}

// A quotient of 2.5 gives 2 and one of 3.5 gives 4, so halves do not push the change steadily
// upward.
std::int32_t MainScript2::KillReputation(std::int32_t damageByPlayer) {
    // nearbyint rounds halves to the even number in the default rounding mode.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(damageByPlayer) / kKillReputationDivisor));
}

// The side is taken from the carrier list that holds the ship, not from its flags; a ship in none
// of them changes no reputation. The loss falls on that side, and the owner of the current area
// gains the same amount if it is another side. With a = 4, killing a faction 1 ship in a faction 2
// area gives -4 to faction 1 and +4 to faction 2.
void MainScript2::ChangeReputationForKill(const ShipController& ship) {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    Reputation* reputation = ship.reputation ? ship.reputation.get() : engine::FindObjectOfType<Reputation>();
    if (!lists || !reputation) return;
    const auto holds = [&ship](const EnemyAllyList::Ships& carriers) {
        return std::any_of(carriers.begin(), carriers.end(), [&ship](const auto& c) { return c.get() == &ship; });
    };
    const std::string side = holds(lists->allFaction1CarriersSC)   ? Helper::faction1
                             : holds(lists->allFaction2CarriersSC) ? Helper::faction2
                             : holds(lists->allPirateCarriersSC)   ? Helper::pirate
                                                                   : std::string();
    // Only playerEnemiesTmp counts here, while RoutIfOutnumbered and IsHostile look at
    // playerEnemies as well.
    if (side.empty() || !EnemyAllyList::Holds(lists->playerEnemiesTmp, side)) return;
    const std::int32_t a = KillReputation(ship.shipStats ? ship.shipStats->damageByPlayerToThisShip : 0);
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const MapNodes* node = anchor ? anchor->currentMapNode.get() : nullptr;
    const bool f1Area = node && node->isFaction1Area;
    const bool f2Area = node && node->isFaction2Area;
    const bool pirateArea = node && node->isPirateArea;
    if (side == Helper::faction1) {
        reputation->ChangeReputationF1(-a);
        if (f2Area) reputation->ChangeReputationF2(a);
        else if (pirateArea) reputation->ChangeReputationPirate(a);
    } else if (side == Helper::faction2) {
        reputation->ChangeReputationF2(-a);
        if (f1Area) reputation->ChangeReputationF1(a);
        else if (pirateArea) reputation->ChangeReputationPirate(a);
    } else {
        reputation->ChangeReputationPirate(-a);
        if (f1Area) reputation->ChangeReputationF1(a);
        else if (f2Area) reputation->ChangeReputationF2(a);
    }
}

// Pirates have no branch, so they do not rout. The player's strength joins the opposing one if the
// faction is on one of the player's enemy lists: with faction 2 at 300 and the player at 200,
// faction 1 faces 500 if hostile and 300 if not.
void MainScript2::RoutIfOutnumbered(const ShipController& ship) {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return;
    const auto holds = [&ship](const EnemyAllyList::Ships& carriers) {
        return std::any_of(carriers.begin(), carriers.end(), [&ship](const auto& c) { return c.get() == &ship; });
    };
    const auto playerAgainst = [lists](const std::string& side) {
        return EnemyAllyList::Holds(lists->playerEnemiesTmp, side) || EnemyAllyList::Holds(lists->playerEnemies, side);
    };
    if (ship.isFaction1 && holds(lists->allFaction1CarriersSC)) {
        const float opposing =
            ShipSpawner::faction2Strenght + (playerAgainst(Helper::faction1) ? ShipSpawner::playerStrenght : 0.0f);
        if (Routs(opposing, ShipSpawner::faction1Strenght)) SendAway(lists->allFaction1CarriersSC, ship);
    } else if (ship.isFaction2 && holds(lists->allFaction2CarriersSC)) {
        const float opposing =
            ShipSpawner::faction1Strenght + (playerAgainst(Helper::faction2) ? ShipSpawner::playerStrenght : 0.0f);
        if (Routs(opposing, ShipSpawner::faction2Strenght)) SendAway(lists->allFaction2CarriersSC, ship);
    }
}

// The routed faction leaves for the map node nearest the fleet marker.
void MainScript2::SendAway(const std::vector<engine::Handle<ShipController>>& carriers, const ShipController& dying) {
    auto* pageManager = dynamic_cast<PageManager*>(dying.pageManager.get());
    if (!pageManager || !pageManager->aILerp) {
        // Scenes without the galaxy map (the combat test) have nowhere to flee to.
        engine::Log::Warning("MainScript2: no fleet marker to rout the side of " + gameObject().name() + " from");
        return;
    }
    const engine::Vector3 marker = pageManager->aILerp->transform().position();
    engine::GameObject* node = GetClosestNode(pageManager->mapNodes, marker);
    if (!node) {
        engine::Log::Error("MainScript2: no map node to rout the side of " + gameObject().name() + " to");
        return;
    }
    ShipSpawner::enemyFleetJumpedToSceneName = node->name();
    // The direction on the map serves as the direction in the sector: the ships leave toward the
    // side on which the chosen node lies.
    const engine::Vector3 direction = (node->transform().position() - marker).normalized();
    // A copy: fleeing ships may leave the list while it is walked.
    const std::vector<engine::Handle<ShipController>> fleeing = carriers;
    for (const auto& carrier : fleeing) {
        // The dying ship is still on its list while it explodes and must not be sent off.
        if (!carrier || carrier.get() == &dying) continue;
        carrier->mode = ShipMode::Idle;
        carrier->isEnemyFleeing = true;
        // The shift is added to each ship's own target, so the targets keep their spacing from one
        // another.
        carrier->target = carrier->target + direction * kFleeDistance;
    }
}

void MainScript2::DropLoot(bool shipLoot, int lootClass) {
    // The scene is searched when no Loot is held yet, and the result is kept. With shipLoot false
    // SpawnLoots returns at once, which is how a fighter leaves nothing behind.
    if (!lootScript) lootScript = engine::FindObjectOfType<Loot>();
    if (!lootScript) {
        engine::Log::Error("MainScript2: no Loot in the scene for " + gameObject().name());
        return;
    }
    lootScript->SpawnLoots(&gameObject(), shipLoot, lootClass);
}

// The loss routine runs on the jump extras, which outlive this ship's deactivation.
void MainScript2::HandOverLoss(ShipController& ship) {
    HyperJumpExtras* extras = HyperJumpExtras::instance.get();
    if (!extras) {
        engine::Log::Error("MainScript2: no HyperJumpExtras to hand the loss of " + gameObject().name() + " to");
        return;
    }
    extras->StartRoutine(extras->CheckIfShouldHyperJump(&ship, shipSelection ? shipSelection : ShipSelection::instance));
}

void MainScript2::RelatedHyperJump() {
    if (shipController) HyperJumpExtras::RelatedHyperJump(*shipController);
}

// Each explosion is followed by its wait, the last one included, so the big explosion comes after
// a pause. A missing effect skips the picture but not the wait. The position is read afresh each
// time, so the explosions follow a moving ship.
engine::Routine MainScript2::Explode(engine::Handle<ShipController> ship, int count, Burst burst) {
    for (int i = 0; i < count; ++i) {
        if (!ship) co_return;
        const float u = engine::Random::Range(-burst.spreadX, burst.spreadX);
        const float v = engine::Random::Range(-burst.spreadY, burst.spreadY);
        const float scale = engine::Random::Range(burst.minScale, burst.maxScale);
        if (engine::GameObject* effect = TakePooled(explosionName)) {
            Place(*effect, transform().position() + engine::Vector3{u, v, 0.0f}, scale);
            SetOrders(*effect, ship->orderInLayer + kExplosionOrderOffset, 0);
            effect->SetActive(true);
        }
        co_await engine::WaitForSeconds(engine::Random::Range(burst.minWait, burst.maxWait));
    }
}

void MainScript2::BigFighterExplosion(const ShipController& ship) {
    const float scale = engine::Random::Range(0.2f, 0.8f);
    engine::GameObject* effect = TakePooled(bigExplosionName);
    if (!effect) return;
    Place(*effect, transform().position(), scale);
    SetOrders(*effect, ship.orderInLayer + kFighterBigExplosionTopOffset, -1);
    effect->SetActive(true);
}

void MainScript2::LeaveWreck(const ShipController& ship, engine::Vector3 position, engine::Quaternion rotation) {
    if (!destroyedPrefab) {
        engine::Log::Error("MainScript2: " + gameObject().name() + " has no destroyedPrefab");
        return;
    }
    engine::GameObject* wreck = engine::Instantiate(*destroyedPrefab, position, rotation);
    // The wreck is switched off while its drawing order is set, so what DestroyedShip does on
    // being switched on finds the order in place.
    wreck->SetActive(false);
    if (auto* destroyed = wreck->GetComponent<DestroyedShip>()) destroyed->orderInLayer = ship.orderInLayer + 1;
    else engine::Log::Error("MainScript2: the wreck of " + gameObject().name() + " has no DestroyedShip");
    wreck->SetActive(true);
}

void MainScript2::BigShipExplosion(const ShipController& ship, engine::Vector3 position) {
    const float scale = engine::Random::Range(1.7f, 2.0f);
    engine::GameObject* effect = TakePooled(bigExplosionName);
    if (!effect) return;
    Place(*effect, position, scale);
    SetOrders(*effect, ship.orderInLayer + kExplosionOrderOffset, 0);
    effect->SetActive(true);
}

// ---- set-up ------------------------------------------------------------------------------------

static engine::ResetHook resetMainScript2Statics([] { MainScript2::prevSelectedEnemySC.reset(); });

void MainScript2::Awake() {
    shipController = GetComponent<ShipController>();
    // Vanish shrinks the ship to zero scale; this is the size that ExitHyperJump gives back.
    tempScale = transform().localScale();
}

void MainScript2::Start() {
    if (!shipController) shipController = GetComponent<ShipController>();
    ShipController* ship = shipController.get();
    if (!ship) return;
    audioSource = GetComponent<engine::AudioSource>();
    cam = engine::Camera::main();
    const bool jumps = ship->isPlayerCarrier || ship->isEnemyCarrier || ship->isEnemyFreighter;
    if (jumps && !ship->isStation) {
        TakeBoosts();
        if (engineAudioSource) defaultEngineVolume = engineAudioSource->volume;
        const std::int32_t maxEnergy = ship->shipStats ? ship->shipStats->maxEnergy : 0;
        // An escort freighter must fill its whole store to jump, other ships a fixed share of it.
        // Without stats the maximum counts as 0 and so does the cost.
        energyRequiredToJump = ship->isEscortFreighter ? maxEnergy : maxEnergy / kJumpCostDivisor;
    }
    if (!ship->IsFighter()) {
        shipSelection = ShipSelection::instance;
        if (!shipSelection) {
            PageManager* pageManager = dynamic_cast<PageManager*>(ship->pageManager.get());
            if (pageManager) shipSelection = pageManager->GetComponent<ShipSelection>();
        }
    }
    if (ship->isPlayerCarrier) StartRoutine(UpdateLineWP());
}

// The flames are the children of the ship's second child; the engine sound sits there or on the ship.
void MainScript2::TakeBoosts() {
    // Index 1 ties this to the order of the ship's children: moving another child into second
    // place would make that one the flames. A parent set beforehand is kept.
    if (!boostsParent && transform().childCount() > 1) boostsParent = &transform().GetChild(1)->gameObject();
    boosts.clear();
    if (boostsParent)
        for (engine::Transform* flame : boostsParent->transform().children()) boosts.emplace_back(&flame->gameObject());
    engineAudioSource = boostsParent ? boostsParent->GetComponent<engine::AudioSource>() : nullptr;
    if (!engineAudioSource) engineAudioSource = GetComponent<engine::AudioSource>();
}

void MainScript2::OnDisable() {
    // The line is an object of its own, made by MakeLine without the ship as parent, so it does
    // not disappear with the ship and is hidden here.
    if (!lineWaypoint) return;
    lineWaypoint->SetEnabled(false);
    lineWaypoint->gameObject().SetActive(false);
}

bool MainScript2::IsPaused() const {
    const ShipController* ship = shipController.get();
    const auto* pageManager = ship ? dynamic_cast<const PageManager*>(ship->pageManager.get()) : nullptr;
    return pageManager && pageManager->isPaused;
}

bool MainScript2::IsDeparting() const {
    const TargetMover* mover = Mover();
    return mover && mover->isPreparingHyperJump;
}

// ---- the departure from a contested sector -------------------------------------------------------

TargetMover* MainScript2::Mover() const {
    // The ship's own reference wins, then the one of its page manager, and as a last resort a page
    // manager is searched for in the scene. The result can still be null, which IsDeparting takes
    // as no departure under way.
    const ShipController* ship = shipController.get();
    if (!ship) return nullptr;
    if (ship->targetMover) return ship->targetMover.get();
    const auto* pageManager = dynamic_cast<const PageManager*>(ship->pageManager.get());
    if (!pageManager) pageManager = engine::FindObjectOfType<PageManager>();
    return pageManager ? pageManager->targetMover.get() : nullptr;
}

// The ships align and glide toward the group's centre, which the departure moved ahead.
engine::Transform* MainScript2::GroupCentre() const {
    const ShipController* ship = shipController.get();
    if (ship && ship->waypointMainTransform) return ship->waypointMainTransform.get();
    const TargetMover* mover = Mover();
    return mover ? mover->waypointTransform.get() : nullptr;
}

// Starts one ship's part in the departure; the jump itself happens in the routines begun at the
// end. PrepareHyperJump waits for direction and energy, while CheckIfShipNearWaypoint keeps the
// goal moving ahead of the ship.
void MainScript2::HyperJump() {
    ShipController* ship = shipController.get();
    if (!ship) {
        engine::Log::Error("MainScript2: no ShipController to jump with on " + gameObject().name());
        return;
    }
    if (engineAudioSource) {
        engineAudioSource->pitch = kJumpEnginePitch;
        // From the ship's own volume: a departure confirmed again after a cancel stays as loud.
        engineAudioSource->volume = defaultEngineVolume * kJumpEngineVolumeFactor;
    }
    JoinGroupAhead(*ship);
    ship->StartRoutine(ship->LerpSpeedCarrier(ship->defaultSpeed, kJumpSpeedUpSeconds));
    // Must be false before PrepareHyperJump starts: that routine ends as soon as it sees the flag,
    // and CountOutOfDeparture would refuse to count the ship.
    isCountedOutOfJump = false;
    // One jump per ship: a departure confirmed again replaces the wait of the cancelled one.
    if (prepareHyperJump) StopRoutine(prepareHyperJump);
    prepareHyperJump = StartRoutine(PrepareHyperJump());
    StartRoutine(CheckIfShipNearWaypoint());
}

void MainScript2::JoinGroupAhead(ShipController& ship) {
    engine::Transform* centre = GroupCentre();
    if (!ship.waypointScript || !centre) {
        engine::Log::Error("MainScript2: no waypoint group for the jump of " + gameObject().name());
        return;
    }
    engine::Handle<engine::Transform> slot = ship.waypointScript->Slot(ship.shipNumber);
    if (!slot) return;
    // As a child of the centre the slot travels with it each time CheckIfShipNearWaypoint pushes
    // the centre on, so the ship's place in the group moves too.
    slot->SetParent(centre, true);
    ship.waypointScript->SetShipPos(ship.shipNumber);
    slot->SetLocalRotation(engine::Quaternion::FromZ(kJumpSlotTurnDegrees));
}

engine::Routine MainScript2::CheckIfShipNearWaypoint() {
    engine::Handle<ShipController> ship = shipController;
    while (ship) {
        co_await engine::WaitForSeconds(kNearWaypointWatchSeconds);
        if (!ship) co_return;
        TargetMover* mover = Mover();
        engine::Transform* centre = GroupCentre();
        // A ship that reached its waypoint would have nothing left to aim at, so the centre is
        // moved on along targetDirEnter whenever the ship comes near. Outside a departure the loop
        // keeps running but moves nothing.
        if (ship->distanceFromWaypoint < kNearWaypointDistance && IsDeparting() && centre && mover)
            centre->SetPosition(centre->position() + mover->targetDirEnter * kWaypointRunAhead);
    }
}

bool MainScript2::FacesGroupCentre() const {
    const engine::Transform* centre = GroupCentre();
    if (!centre) return false;
    // Both vectors have length 1, so the dot product is the cosine of the angle between the ship's
    // nose and the centre: 1 straight ahead, 0 abeam, -1 behind. Without a centre the answer is
    // no, and PrepareHyperJump keeps polling.
    const engine::Vector3 toCentre = (centre->position() - transform().position()).normalized();
    return engine::Vector3::Dot(toCentre, transform().right()) > kFacingDot;
}

void MainScript2::ShowNotEnoughEnergy(bool shown) const {
    const ShipStats* stats = shipController ? shipController->shipStats.get() : nullptr;
    if (stats && stats->notEnoughEnergyForJumpText) stats->notEnoughEnergyForJumpText->SetActive(shown);
}

void MainScript2::RestoreEngineSound() {
    if (!engineAudioSource) return;
    engineAudioSource->pitch = 1.0f;
    engineAudioSource->volume = defaultEngineVolume;
}

// Works as a loop of gates: still part of the departure, turned to the centre and alive, enough
// energy, then a short pause. A ship held up goes back to the top, where a cancelled departure
// restores the sound and ends the routine. Only the break at the bottom leads to Jump.
engine::Routine MainScript2::PrepareHyperJump() {
    engine::Handle<ShipController> ship = shipController;
    while (true) {
        // Counted out (the escort freighter whose mission failed): it no longer jumps with the fleet.
        if (!ship || isCountedOutOfJump) co_return;
        if (!IsDeparting()) {
            RestoreEngineSound();
            co_return;
        }
        if (!FacesGroupCentre() || ship->isKilled) {
            co_await engine::WaitForSeconds(kJumpCheckSeconds);
            continue;
        }
        // A cancel is not seen during this wait: it lasts until the energy is there.
        ShowNotEnoughEnergy(true);
        // Handle and cost are copied into the condition, which is evaluated until it holds. A
        // missing ship or missing stats end the wait, so it cannot hang on them.
        co_await engine::WaitUntil([ship, cost = static_cast<float>(energyRequiredToJump)] {
            return !ship || !ship->shipStats || ship->shipStats->energyShip >= cost;
        });
        if (!ship) co_return;
        ShowNotEnoughEnergy(false);
        co_await engine::WaitForSeconds(kJumpPauseSeconds);
        if (!ship) co_return;
        // The energy wait and the pause may have outlasted a cancel or the ship itself, so both
        // are tested again; continue returns to the top, where a cancel is dealt with.
        if (ship->isKilled || !IsDeparting()) {
            co_await engine::WaitForSeconds(kJumpCheckSeconds);
            continue;
        }
        break;
    }
    co_await Jump(ship);
}

engine::Routine MainScript2::Jump(engine::Handle<ShipController> ship) {
    if (audioSource && jumpAudioClip) audioSource->PlayOneShot(jumpAudioClip);
    ship->speed = 0.0f;
    // From here on the departure can no longer be cancelled.
    if (auto* pageManager = dynamic_cast<PageManager*>(ship->pageManager.get()); pageManager && pageManager->cancelJumpButton)
        pageManager->cancelJumpButton->SetActive(false);
    // The centre's position is copied at the start of the glide, so later pushes of the centre do
    // not bend the path. Without a centre the ship jumps from where it is.
    if (engine::Transform* centre = GroupCentre()) co_await Glide(centre->position(), kJumpGlideSeconds);
    // Destroyed during the glide: it did not jump; its destruction takes it off the count.
    if (!ship || ship->isKilled) co_return;
    // True for the ship that empties the counter. That ship completes the departure before Vanish,
    // because Vanish switches off the object this routine runs on.
    const bool last = CountOutOfDeparture();
    if (ship->shipStats) ship->shipStats->ChangeEnergy("", -static_cast<float>(energyRequiredToJump));
    if (last) co_await CompleteDeparture();
    co_await Vanish();
}

// Answers true to the caller that brings the shared counter to zero: with three ships it goes 3,
// 2, 1, 0 and the third call gets true. The flag keeps a ship from being counted twice, which
// would open the map while another ship is still waiting.
bool MainScript2::CountOutOfDeparture() {
    TargetMover* mover = Mover();
    if (!mover || !mover->isPreparingHyperJump || isCountedOutOfJump) return false;
    isCountedOutOfJump = true;
    --mover->tempShipCount;
    return mover->tempShipCount == 0;
}

engine::Routine MainScript2::Vanish() {
    for (auto& flame : boosts)
        if (flame) flame->SetActive(false);
    co_await engine::WaitForSeconds(kJumpedVanishSeconds);
    gameObject().SetActive(false);
    // A ship switched on again after this remains invisible until its scale is set back, as
    // ExitHyperJump does on arrival.
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

engine::Routine MainScript2::CompleteDeparture() {
    engine::Handle<MainScript2> self = this;
    engine::Handle<ShipController> ship = shipController;
    if (!ship) co_return;
    engine::Handle<PageManager> pageManager = dynamic_cast<PageManager*>(ship->pageManager.get());
    if (!pageManager) pageManager = engine::FindObjectOfType<PageManager>();
    RelatedHyperJump();
    co_await engine::WaitForSeconds(kMapAfterJumpSeconds);
    // The camera handle is a member, so this object must still exist here. Past OpenMapPage the
    // routine touches the page manager alone, under its own handle.
    if (!self || !pageManager) co_return;
    OpenMapPage(*pageManager, cam.get());
    co_await engine::WaitUntil(
        [pageManager] { return !pageManager || (pageManager->mapAStar && pageManager->mapAStar->activeInHierarchy()); });
    if (!pageManager) co_return;
    if (pageManager->aILerp) pageManager->aILerp->Click();
    else engine::Log::Error("MainScript2: no fleet marker to start the flight with");
}

// Camera and fleet marker go back to their recorded start values before the map button is pressed,
// so zoom and scroll from the sector do not carry over to the map. The click block and the locked
// back button then close the way back to the sector. A missing camera or marker skips its own step
// and the rest still runs.
void MainScript2::OpenMapPage(PageManager& pageManager, engine::Camera* camera) {
    if (camera) {
        camera->orthographicSize = pageManager.camOrthoSizeInStart;
        camera->transform().SetPosition(pageManager.camTransformInStart);
    }
    if (pageManager.aILerp) pageManager.aILerp->transform().SetPosition(pageManager.AILerpTransInStart);
    if (pageManager.mapButton) pageManager.mapButton->Click();
    else engine::Log::Error("PageManager: mapButton is null");
    if (TargetMover* mover = pageManager.targetMover.get()) {
        if (mover->clickBlock) mover->clickBlock->SetActive(true);
        mover->LockMapBackButton();
    }
}

// Takes a ship out of the count without a jump; otherwise the counter would not reach zero and the
// departure would stay incomplete. If it was the last one missing, it completes the departure
// itself, unless BuyShipButton lists no ship.
engine::Routine MainScript2::JumpShipCountFreighter() {
    if (!CountOutOfDeparture()) co_return;
    if (BuyShipButton::allSC.empty()) co_return;
    co_await CompleteDeparture();
}

// ---- arrival, escape and the nearest sector -----------------------------------------------------

engine::Routine MainScript2::ExitHyperJump() {
    // The ship record may start this before the companion wakes.
    if (!shipController) shipController = GetComponent<ShipController>();
    engine::Handle<ShipController> ship = shipController;
    if (!ship) co_return;
    // A sector entered by no flight has no side to come in from: the ship keeps the place behind
    // its slot that the fleet spawn gave it and flies in from there, as after a load. Put on its
    // slot at cruising speed it would circle the slot until the slow-down caught it.
    if (TargetMover::targetDirExit.sqrMagnitude() < kNoExitDirectionSqr) co_return;
    // The ship is first put on its slot, then moved off by kArrivalDistance along targetDirExit.
    // That gives the glide at the end a run-in along the direction of the flight, and the ships
    // keep the spacing of their slots.
    if (ship->waypointScript)
        if (engine::Handle<engine::Transform> slot = ship->waypointScript->Slot(ship->shipNumber))
            transform().SetPosition(slot->position());
    transform().SetPosition(transform().position() + TargetMover::targetDirExit * kArrivalDistance);
    co_await engine::WaitForSeconds(engine::Random::Range(kArrivalMinWait, kArrivalMaxWait));
    if (!ship) co_return;
    if (!ship->waypointMainTransform)
        if (Waypoints* formation = engine::FindObjectOfType<Waypoints>()) ship->waypointMainTransform = &formation->transform();
    if (ship->waypointMainTransform)
        transform().SetRight(ship->waypointMainTransform->position() - transform().position());
    // The scale and the flames, taken away by Vanish, come back after the turn, so the ship
    // appears already facing the group.
    transform().SetLocalScale(tempScale);
    for (auto& flame : boosts)
        if (flame) flame->SetActive(true);
    if (!ship->targetWaypoint) co_return;
    co_await Glide(ship->targetWaypoint->position(), kArrivalGlideStopsAt);
}

// Slides the ship along a 0.5 s path toward `to`, stopping once `stopAt` seconds have passed.
engine::Routine MainScript2::Glide(engine::Vector3 to, float stopAt) {
    // The position is set before the clock advances, so the last step falls short of the end. With
    // frames of 0.125 s and stopAt at 0.5 the ship is placed at 0, 25, 50 and 75 percent of the
    // way and the loop ends there; HyperJumpEnemy therefore sets the exact end itself. A smaller
    // stopAt leaves the ship farther back on the same path.
    const engine::Vector3 from = transform().position();
    for (float t = 0.0f; t < stopAt;) {
        transform().SetPosition(from + (to - from) * engine::Mathf::Clamp01(t / kJumpGlideSeconds));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

// Takes the ship out toward its target, which SendAway and JumpToClosestSector move for a flight:
// a warning time, the turn, the wait for energy, the glide. Being killed ends it at each stage, so
// the destruction sequence alone decides what becomes of the ship.
engine::Routine MainScript2::HyperJumpEnemy() {
    if (!shipController) shipController = GetComponent<ShipController>();
    engine::Handle<ShipController> ship = shipController;
    if (!ship) co_return;
    if (engineAudioSource) {
        engineAudioSource->pitch = kJumpEnginePitch;
        engineAudioSource->volume *= kJumpEngineVolumeFactor;
    }
    co_await engine::WaitForSeconds(kJumpWarningSeconds);
    while (ship && !ship->isKilled) {
        const engine::Vector3 toTarget = (ship->target - transform().position()).normalized();
        if (engine::Vector3::Dot(toTarget, transform().right()) > kFacingDot) break;
        co_await engine::WaitForSeconds(kJumpAimSeconds);
    }
    if (!ship || ship->isKilled) co_return;
    ship->isAttackOn = engine::Random::Range(0, 2) == 1;
    ship->isDefenceOn = false;
    co_await engine::WaitUntil([ship, cost = static_cast<float>(energyRequiredToJump)] {
        return !ship || ship->isKilled || !ship->shipStats || ship->shipStats->energyShip >= cost;
    });
    if (!ship || ship->isKilled) co_return;
    ship->speed = 0.0f;
    co_await Glide(ship->target, kJumpGlideSeconds);
    // Destroyed during the glide: the destruction sequence has it, it did not jump.
    if (!ship || ship->isKilled) co_return;
    transform().SetPosition(ship->target);
    if (!ship->cantKilled && !ship->isEnemyFreighter && !ship->isEscortFreighter) RecordFled();
    gameObject().SetActive(false);
}

void MainScript2::RecordFled() {
    // The four lists run in parallel: entry i of each belongs to the same ship, so a ship must be
    // added to all of them or to none. The jump's price is taken off here because HyperJumpEnemy
    // does not charge it to the stats; a ship with 80 energy and a price of 50 is recorded with
    // 30.
    const ShipStats* stats = shipController->shipStats.get();
    ShipSpawner::enemiesFromPrevScene.push_back(gameObject().name());
    ShipSpawner::prevSceneEnemyHulls.push_back(stats ? stats->hullShip : 0);
    ShipSpawner::prevSceneEnemyShields.push_back(stats ? stats->shieldShip : 0.0f);
    ShipSpawner::prevSceneEnemyEnergies.push_back((stats ? stats->energyShip : 0.0f) -
                                                  static_cast<float>(energyRequiredToJump));
}

void MainScript2::JumpToClosestSector() {
    ShipController* ship = shipController.get();
    if (!ship) return;
    // Ends the loop in UpdateLineWP, which would otherwise switch the line on again at its next
    // turn.
    escortSectorReached = true;
    if (lineWaypoint) lineWaypoint->SetEnabled(false);
    constexpr std::size_t kFreighterMarker = 3;
    // The markers count from 0 and the ships from 1, so index 3 is the marker of ship 4, the one
    // deselected below.
    if (ship->waypointScript && ship->waypointScript->waypointSR.size() > kFreighterMarker)
        if (auto& marker = ship->waypointScript->waypointSR[kFreighterMarker]) marker->SetEnabled(false);
    if (ShipSelection* selection = ShipSelection::instance.get()) selection->isShip4Selected = false;
    ship->speed = ship->defaultSpeed;
    auto* pageManager = dynamic_cast<PageManager*>(ship->pageManager.get());
    if (!pageManager || !pageManager->aILerp) {
        engine::Log::Error("MainScript2: no fleet marker to find the nearest sector for " + gameObject().name());
        return;
    }
    const engine::Vector3 marker = pageManager->aILerp->transform().position();
    engine::GameObject* node = GetClosestNode(pageManager->mapNodes, marker);
    if (!node) {
        engine::Log::Error("MainScript2: no map node to leave for from " + gameObject().name());
        return;
    }
    ShipSpawner::enemyFleetJumpedToSceneName = node->name();
    const engine::Vector3 direction = (node->transform().position() - marker).normalized();
    ship->isEnemyFleeing = true;
    ship->mode = ShipMode::Idle;
    ship->target = ship->target + direction * kFleeDistance;
}

// Works on squared distances, which order the nodes the same without a root. Nodes closer than the
// root of 10, about 3.2 units, count as lying under the position and are skipped. With squares 4,
// 25 and 16 the first is skipped, the second taken and the third replaces it; a tie keeps the
// earlier node. Null means no node qualified.
engine::GameObject* MainScript2::GetClosestNode(const std::vector<engine::Handle<engine::GameObject>>& nodes,
                                                engine::Vector3 position) {
    constexpr float kUnderPositionSqr = 10.0f;
    engine::GameObject* closest = nullptr;
    float closestSqr = 0.0f;
    for (const auto& node : nodes) {
        if (!node) continue;
        const float sqr = (node->transform().position() - position).sqrMagnitude();
        if (sqr < kUnderPositionSqr || (closest && sqr >= closestSqr)) continue;
        closest = node.get();
        closestSqr = sqr;
    }
    return closest;
}

// ---- the waypoint line ---------------------------------------------------------------------------

void MainScript2::MakeLine() {
    if (!lineObject) {
        engine::Log::Error("MainScript2: no lineObject for " + gameObject().name());
        return;
    }
    engine::GameObject* line = engine::Instantiate(*lineObject);
    line->SetActive(true);
    lineWaypoint = line->GetComponent<engine::LineRenderer>();
    if (lineWaypoint) lineWaypoint->SetPositionCount(2);
    else engine::Log::Error("MainScript2: the lineObject of " + gameObject().name() + " has no line");
    if (HideAllUI* hider = engine::FindObjectOfType<HideAllUI>()) hider->shipLines.emplace_back(line);
}

engine::Routine MainScript2::UpdateLineWP() {
    MakeLine();
    engine::Handle<ShipController> ship = shipController;
    while (ship && !escortSectorReached) {
        const bool idle = IsPaused() || ship->speed == 0.0f || IsDeparting();
        if (lineWaypoint) lineWaypoint->SetEnabled(!idle);
        // Waits in real time, so the loop goes on noticing the end of a pause even if game time
        // stands still.
        co_await engine::WaitForSecondsRealtime(idle ? kIdleLineRefreshSeconds : kLineRefreshSeconds);
        if (!ship || !lineWaypoint) continue;
        lineWaypoint->SetPosition(0, transform().position());
        if (ship->waypointScript)
            if (engine::Handle<engine::Transform> slot = ship->waypointScript->Slot(ship->shipNumber))
                lineWaypoint->SetPosition(1, slot->position());
    }
}

// ---- the pointer on the ship --------------------------------------------------------------------

bool MainScript2::IsLargeTarget() const {
    const ShipController* ship = shipController.get();
    return ship && (ship->isEnemyCarrier || ship->isEnemyFreighter || ship->isStation);
}

bool MainScript2::IsHostile() const {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    return lists && (EnemyAllyList::Holds(lists->playerEnemies, tag()) ||
                     EnemyAllyList::Holds(lists->playerEnemiesTmp, tag()));
}

void MainScript2::OnMouseEnter() {
    if (!shipSelection) {
        engine::Log::Error("MainScript: ShipSelection is null" + gameObject().name());
        return;
    }
    if (IsLargeTarget()) shipSelection->isMouseOverEnemy = true;
}

void MainScript2::OnMouseExit() {
    // Leaving a carrier with the press still open turns it into a drag; OnMouseUp reads
    // isMouseExitCalled and then does not count the release as a tap.
    if (!shipSelection || !shipController) return;
    if (IsLargeTarget()) {
        shipSelection->isMouseOverEnemy = false;
    } else if (shipController->isPlayerCarrier && isMouseDownCalled) {
        shipSelection->isMouseExitCalled = true;
        isMouseDownCalled = false;
    }
}

void MainScript2::OnMouseDown() {
    if (!shipController || IsPaused()) return;
    if (engine::EventSystem::current()->IsPointerOverGameObject()) return;
    if (IsLargeTarget()) PressOnLargeShip();
    else if (shipController->isPlayerCarrier) PressOnCarrier();
    else if (shipController->IsFighter()) PressOnFighter();
}

void MainScript2::PressOnLargeShip() {
    // On a hostile ship the first press marks it as the target and the second takes back the mark
    // and the selected ships' order. A ship that is not hostile just toggles its mark, and a
    // station may open its page as well.
    if (IsHostile()) {
        if (!shipController->isSelected) {
            MarkHostile();
            return;
        }
        Unmark();
        if (shipSelection)
            for (auto& selected : shipSelection->selectedShips)
                if (auto* own = selected ? selected->GetComponent<ShipController>() : nullptr; own && own->isSelected)
                    own->preferredEnemy.reset();
        return;
    }
    OpenStationPageInCalm();
    if (shipController->isSelected) Unmark();
    else MarkFriendly();
}

namespace {

// The previously marked ship, when it is another one, loses its mark and takes `material`.
void UnmarkPrevious(const ShipController& current, const engine::Asset<engine::Material>& material) {
    // The shared handle is left as it is: the callers point it at the new ship after this call,
    // and doing so earlier would make the old mark impossible to find.
    ShipController* previous = MainScript2::prevSelectedEnemySC.get();
    if (!previous || previous == &current) return;
    previous->isSelected = false;
    if (previous->spriteRenderer) previous->spriteRenderer->material = material;
}

}  // namespace

void MainScript2::MarkHostile() {
    ShipController& ship = *shipController;
    ship.isSelected = true;
    if (ship.spriteRenderer && FirstMonoScript::instance) ship.spriteRenderer->material = FirstMonoScript::instance->enemyOutline;
    UnmarkPrevious(ship, ship.nonSelectedMaterial);
    prevSelectedEnemySC = shipController;
    if (!shipSelection) return;
    for (auto& selected : shipSelection->selectedShips) {
        auto* own = selected ? selected->GetComponent<ShipController>() : nullptr;
        if (!own) continue;
        // Each listed ship loses its old target first; only those selected get the new one, so an
        // unselected ship is left without a preferred enemy.
        own->preferredEnemy.reset();
        if (own->isSelected) own->preferredEnemy = &gameObject();
    }
}

void MainScript2::Unmark() {
    ShipController& ship = *shipController;
    if (ship.spriteRenderer) ship.spriteRenderer->material = ship.nonSelectedMaterial;
    ship.isSelected = false;
    // Cleared only when it points here; another ship may hold the mark.
    if (prevSelectedEnemySC.get() == &ship) prevSelectedEnemySC.reset();
}

void MainScript2::MarkFriendly() {
    ShipController& ship = *shipController;
    ship.isSelected = true;
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    const bool ally = lists && EnemyAllyList::Holds(lists->playerAllies, tag());
    if (ship.spriteRenderer && FirstMonoScript::instance)
        ship.spriteRenderer->material =
            ally ? FirstMonoScript::instance->allyOutline : FirstMonoScript::instance->neutralOutline;
    UnmarkPrevious(ship, ship.nonSelectedMaterial);
    // A friendly ship is no target, so orders to attack an earlier one are withdrawn from the
    // whole list, selected or not.
    if (shipSelection)
        for (auto& selected : shipSelection->selectedShips)
            if (auto* own = selected ? selected->GetComponent<ShipController>() : nullptr) own->preferredEnemy.reset();
    prevSelectedEnemySC = shipController;
}

void MainScript2::OpenStationPageInCalm() {
    if (!shipController->isStation) return;
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    auto* pageManager = dynamic_cast<PageManager*>(shipController->pageManager.get());
    if (!lists || !pageManager) return;
    // The page pauses the game, so it opens just when no target is left, no hostile ship is
    // entering and the in-game page is showing.
    const bool calm = lists->playerAllTargetsSC.empty() && !lists->hostileShipEnteringSector;
    const bool inGame = pageManager->InGamePage && pageManager->InGamePage->activeSelf();
    if (!calm || !inGame) return;
    pageManager->GoToSelectedPage(pageManager->stationPage.get());
    pageManager->PauseGame();
}

void MainScript2::PressOnCarrier() {
    if (!shipSelection) return;
    shipSelection->playerShipBelowMouseWaypoint = shipController->targetWaypoint;
    shipSelection->playerShipControllerBelowMouse = shipController;
    isMouseDownCalled = true;
}

void MainScript2::PressOnFighter() {
    // The panel's colours are refreshed on opening, so they show the relation at that moment; the
    // enemy list is tested before the ally list. A fighter of no side keeps the colours it had.
    ShipController& ship = *shipController;
    ShipStats* stats = ship.shipStats.get();
    if (!stats || !stats->fighterStats) return;
    if (stats->fighterStats->activeSelf()) {
        stats->fighterStats->SetActive(false);
        return;
    }
    std::string side = ship.isFaction1 ? Helper::faction1 : ship.isFaction2 ? Helper::faction2
                                                          : ship.isPirate   ? Helper::pirate
                                                                            : std::string();
    if (!side.empty()) {
        const EnemyAllyList* lists = EnemyAllyList::instance.get();
        const engine::Color colour = lists && EnemyAllyList::Holds(lists->playerEnemies, side)  ? Helper::enemyColor
                                     : lists && EnemyAllyList::Holds(lists->playerAllies, side) ? Helper::allyColor
                                                                                                 : Helper::neutralColor;
        if (ship.isFaction1) {
            for (auto& image : stats->allImagesFighterStat)
                if (image) image->color = colour;
        } else if (stats->circleImageFighter) {
            stats->circleImageFighter->color = colour;
        }
    }
    stats->fighterStats->SetActive(true);
}

void MainScript2::OnMouseUp() {
    if (!shipSelection || !shipController || !shipController->isPlayerCarrier) return;
    if (!shipSelection->playerShipBelowMouseWaypoint) return;
    // Released before the tests below, so a release that is no tap still ends the drag.
    shipSelection->playerShipBelowMouseWaypoint.reset();
    shipSelection->playerShipControllerBelowMouse.reset();
    if (!Saves::isTouchDevice || shipSelection->isMouseOverEnemy || shipSelection->isMouseExitCalled || IsDeparting())
        return;
    ToggleTappedSelection();
}

// A tap on fleet ship 1, 2 or 3 toggles its selection; the freighter is not toggled this way.
void MainScript2::ToggleTappedSelection() {
    const int number = shipController->shipNumber;
    if (number < 1 || number > 3) return;
    ShipSelection& selection = *shipSelection;
    const bool select = !selection.IsSlotSelected(number);
    // Flag, highlight and the notice to ShipSelection change together; the choice is read once
    // before the flag is set, since reading it again would give the opposite.
    selection.SetSlotSelected(number, select);
    selection.ShowHighlight(number, select);
    if (select) selection.PlayerShipSelected(*shipController);
    else selection.PlayerShipDeselected(*shipController);
}

}  // namespace fleet
