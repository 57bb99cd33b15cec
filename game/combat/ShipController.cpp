/*
 * Steers and registers every kind of ship: player carriers, AI carriers, fighters, stations and
 * freighters, told apart by role flags and by the side read from the tag. Awake gathers components
 * and the side, OnEnable enters the ship in the shared EnemyAllyList and starts the AI search
 * loops, and Start sets up slots, first targets and the drawing order. The loops run on timers and
 * write closestEnemy, target and mode; FixedUpdate reads them each physics step to move and turn.
 * isKilled ties the parts together: it stops searches, and it tells OnDisable whether the ship
 * died or merely left.
 */
#include "game/combat/ShipController.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/combat/EnemyAllyList.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/NavMenu.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

using engine::GameObject;

// The sorting bands are counted afresh in every scene.
class SortingBands : public engine::EngineModule {
public:
    const char* Name() const override { return "SortingBands"; }
    // The counter is static and outlives the scene's ships. Without this reset the orders would
    // keep climbing from one scene to the next.
    void OnSceneUnloading(engine::Scene&) override { ShipController::layerAvailable = 0; }
};

engine::ModuleRegistrar sortingBands([] { return std::make_unique<SortingBands>(); });

engine::ResetHook resetShipControllerStatics([] { ShipController::layerAvailable = 0; });

// A component of a class that other parts of the game bring, found by its type's name.
engine::Component* FindSceneComponent(const std::string& typeName) {
    // Keeps the first match and ignores later ones; the walk itself goes on to the end. The result
    // is null when no component has that type name.
    engine::Component* found = nullptr;
    engine::World::Get().ForEachObject(
        [&](GameObject& object) {
            for (const auto& component : object.components())
                if (!found && component->type().name == typeName) found = component.get();
        },
        true);
    return found;
}

// Erases every entry equal to the item and does nothing when there is none, which lets Unregister
// call it on lists the ship never joined.
template <class T>
void Remove(std::vector<engine::Handle<T>>& list, const engine::Handle<T>& item) {
    std::erase(list, item);
}

}  // namespace

// ---- waking -----------------------------------------------------------------------------------

void ShipController::Awake() {
    // Infinity stands for "not measured yet", so a comparison against a range fails until a search
    // has found something.
    distanceFromPreferredSqr = kInfinity;
    distanceFromClosestSqr = kInfinity;
    distanceFromEnemy = kInfinity;
    newWaypointCreated = false;
    mode = Mode::Attack;
    mainScript2 = GetComponent<MainScript2>();
    rb = GetComponent<engine::Rigidbody2D>();
    TakeShieldAndSparks();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) sortingLayer = spriteRenderer->sortingLayerName;
    MakeStatCanvas();
    if (!shipSpawner) shipSpawner = engine::FindObjectOfType<ShipSpawner>();
    // Has to run before OnEnable, which chooses lists by the side flags and writes shipTag back to
    // the object.
    ReadSide();
    if (isPlayerCarrier || isEnemyCarrier || isEnemyFreighter || isStation) {
        reputation = engine::FindObjectOfType<Reputation>();
        if (shipData) speed = shipData->speed;
        if (!cantKilled && engine::SceneManager::GetActiveScene().name() == Saves::GetString("VorraxSector"))
            speed = kVorraxSectorSpeed;
    }
    // Saved before WakePlayerCarrier swaps in the outline, otherwise the outline would be kept as
    // the unselected look.
    if (spriteRenderer) nonSelectedMaterial = spriteRenderer->material;
    // Comes after the speed is settled above, because the carrier copies it into defaultSpeed as
    // its cruising speed.
    if (isPlayerCarrier) WakePlayerCarrier();
    // Register reads this combined flag to keep escorts out of the ordinary player lists.
    isEscortFreighter = isEscortFreighterF1 || isEscortFreighterF2 || isEscortFreighterPirate;
    // With hull 100, speed 10 and rotateSpeed 4 the fighter adds (100 + 15 * kFighterValueWeight)
    // * kFighterValueScale. The sum is added, not assigned, so values that modules contributed
    // earlier survive.
    if (IsFighter() && shipData)
        totalValue += (static_cast<float>(shipData->hull) +
                       (shipData->speed + shipData->rotateSpeed + 1.0f) * kFighterValueWeight) *
                      kFighterValueScale;
}

// The shield is the first capsule on the ship, else the first direct child with a circle; its
// object holds the spark and smoke effects.
void ShipController::TakeShieldAndSparks() {
    engine::Collider2D* shield = GetComponentInChildren<engine::CapsuleCollider2D>();
    if (!shield)
        for (engine::Transform* child : transform().children())
            if ((shield = child->gameObject().GetComponent<engine::CircleCollider2D>())) break;
    shieldCollider = shield;
    // A station keeps its shield collider but gets no effects parent from here.
    if (isStation) return;
    if (shield) sparkNSmokesParent = &shield->gameObject();
    else if (transform().childCount() > 0) sparkNSmokesParent = &transform().GetChild(0)->gameObject();
}

void ShipController::MakeStatCanvas() {
    FirstMonoScript* anchor = FirstMonoScript::instance.get();
    // Without a template shipStats stays empty. The ship still works, since the code here tests
    // shipStats before using it.
    if (!anchor || !anchor->shipStatCanvas) {
        engine::Log::Error("ShipController: no stat canvas template for " + gameObject().name());
        return;
    }
    GameObject* statCanvas = engine::Instantiate(*anchor->shipStatCanvas);
    statCanvas->transform().SetParent(&transform(), true);
    statCanvas->SetActive(true);
    shipStats = statCanvas->GetComponentInChildren<ShipStats>();
}

void ShipController::ReadSide() {
    const std::string& side = tag();
    isPlayer = side == Helper::player;
    isFaction1 = side == Helper::faction1;
    isFaction2 = side == Helper::faction2;
    isPirate = side == Helper::pirate;
    // Killed overwrites the object's tag, so the original is kept here for OnEnable to restore.
    shipTag = side;
    // Held as a plain component; the methods that need the page manager's members cast it and
    // handle a failed cast.
    pageManager = FindSceneComponent("PageManager");
    if (!pageManager) engine::Log::Warning("ShipController: no PageManager in the scene for " + gameObject().name());
}

void ShipController::WakePlayerCarrier() {
    isSelected = true;
    if (spriteRenderer) spriteRenderer->material = selectedOutlineMaterial;
    waypointScript = engine::FindObjectOfType<Waypoints>();
    if (waypointScript) waypointMainTransform = &waypointScript->transform();
    defaultSpeed = speed;
    // The arrival animation is left out in the first scene, for a ship just bought, in the
    // tutorial, and after the player chose to wait in the sector.
    const bool arrivesByJump = !GameResources::isFirstScene && !justBought &&
                               engine::SceneManager::GetActiveScene().name() != kTutorialScene &&
                               !NavMenu::waitInSectorButtonClicked;
    if (arrivesByJump && mainScript2) mainScript2->StartRoutine(mainScript2->ExitHyperJump());
}

// ---- enabling and disabling ------------------------------------------------------------------

void ShipController::OnEnable() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) engine::Log::Error("ShipController: no EnemyAllyList in the scene for " + gameObject().name());
    // Ships of the player's side have no relation to the player to follow, so only the others
    // listen for changes. The callback holds a handle, so a call after the ship is gone does
    // nothing.
    if (!isPlayer) {
        if (lists)
            relationSubscription = lists->enemyAddedOrRemoved.Subscribe(
                [self = engine::Handle<ShipController>(this)](const std::string& faction) {
                    if (self) self->UpdateIconsAndIndicatorsColor(faction);
                });
        if (shipSpawner) shipSpawner->CheckIfFactionShipExist();
    }
    // The mother ship is chosen at each enabling, so it reflects whether a hunt is running at that
    // moment.
    if (IsFighter()) ChooseFighterMotherShip();
    if (lists) Register(*lists);
    StartRoutine(SendShipValue());
    // Restores the tag and the living state that Killed changed, so an object enabled again after
    // a death is a normal ship. Both come before the searches start, which give up on a killed
    // ship.
    gameObject().SetTag(shipTag);
    isKilled = false;
    StartSearch();
}

// Player carriers and freighters are missing here on purpose of order: their loops need the slot
// or station found in Start and are launched from there.
void ShipController::StartSearch() {
    if (isEnemyCarrier) {
        StartRoutine(DistFromTargetEnemyCarrier());
        StartRoutine(UpdateTargetOffset());
    } else if (IsFighter()) {
        StartRoutine(DistFromTargetFighters());
        StartRoutine(UpdateZAxisForFighters());
    } else if (isStation) {
        StartRoutine(ClosestEnemyForStation());
    }
}

// A station's fighters defend the player's fleet while a pirate hunt runs here.
void ShipController::ChooseFighterMotherShip() {
    if (!fighterSpawner) return;
    fighterMotherShip = &fighterSpawner->gameObject();
    // The hunt rule below concerns AI fighters; a player fighter keeps its own spawner as mother
    // ship.
    if (isPlayerFighter) return;
    auto* manager = dynamic_cast<PageManager*>(pageManager.get());
    CheckForMissions* missions = manager ? manager->checkForMissions.get() : nullptr;
    const bool huntRuns = missions && missions->pirateHunt && missions->pirateHunt->gameObject().activeInHierarchy();
    const ShipController* carrier = fighterSpawner->shipController.get();
    if (!huntRuns || !carrier || !carrier->isStation) return;
    // Takes the first player ship that exists, in the order 1, 2, 3. If none does, the station set
    // above remains the mother ship.
    for (const auto* ship : {&BuyShipButton::ship1SC, &BuyShipButton::ship2SC, &BuyShipButton::ship3SC})
        if (*ship) {
            fighterMotherShip = &(*ship)->gameObject();
            return;
        }
}

void ShipController::Register(EnemyAllyList& lists) {
    engine::Handle<ShipController> self(this);
    engine::Handle<engine::Transform> position(&transform());
    if (isPlayer) {
        // An escort occupies its single slot and returns, so it appears in none of the player
        // lists that searches and repair beams read.
        if (isEscortFreighter) {
            if (isEscortFreighterF1) lists.escortFreighterF1SC = self;
            else if (isEscortFreighterF2) lists.escortFreighterF2SC = self;
            else lists.escortFreighterPirateSC = self;
            return;
        }
        lists.allPlayerSC.push_back(self);
        // Fighters are listed by transform and other ships by controller, so the two lists hold
        // different handle types and Unregister has to match each.
        if (isPlayerFighter) lists.allPlayerFighters.push_back(position);
        else lists.allPlayerSCExcludingFighters.push_back(self);
        if (isPlayerCarrier) lists.allPlayerCarriersSC.push_back(self);
        return;
    }
    // Shared by the three AI sides. A carrier lands in three lists: all ships, non-fighters and
    // carriers; a fighter lands in all ships and fighters. A ship with none of the three tags
    // joins nothing.
    auto join = [&](EnemyAllyList::Ships& all, EnemyAllyList::Fighters& fighters, EnemyAllyList::Ships& others,
                    EnemyAllyList::Ships& carriers) {
        all.push_back(self);
        if (isEnemyFighter) fighters.push_back(position);
        else others.push_back(self);
        if (isEnemyCarrier) carriers.push_back(self);
    };
    if (isFaction1)
        join(lists.allFaction1SC, lists.allFaction1Fighters, lists.allFaction1SCExcludingFighters,
             lists.allFaction1CarriersSC);
    else if (isFaction2)
        join(lists.allFaction2SC, lists.allFaction2Fighters, lists.allFaction2SCExcludingFighters,
             lists.allFaction2CarriersSC);
    else if (isPirate)
        join(lists.allPirateSC, lists.allPirateFighters, lists.allPirateSCExcludingFighters, lists.allPirateCarriersSC);
}

void ShipController::Unregister(EnemyAllyList& lists) {
    engine::Handle<ShipController> self(this);
    engine::Handle<engine::Transform> position(&transform());
    // Clears all four lists without asking for the role, so a role flag changed since Register
    // cannot leave a stale entry.
    auto leave = [&](EnemyAllyList::Ships& all, EnemyAllyList::Fighters& fighters, EnemyAllyList::Ships& others,
                     EnemyAllyList::Ships& carriers) {
        Remove(all, self);
        Remove(fighters, position);
        Remove(others, self);
        Remove(carriers, self);
    };
    if (isPlayer) {
        leave(lists.allPlayerSC, lists.allPlayerFighters, lists.allPlayerSCExcludingFighters, lists.allPlayerCarriersSC);
        // A slot is emptied only if it still holds this ship; a newer escort that took it over
        // stays.
        for (auto* slot : {&lists.escortFreighterF1SC, &lists.escortFreighterF2SC, &lists.escortFreighterPirateSC})
            if (*slot == self) slot->reset();
    } else if (isFaction1) {
        leave(lists.allFaction1SC, lists.allFaction1Fighters, lists.allFaction1SCExcludingFighters,
              lists.allFaction1CarriersSC);
    } else if (isFaction2) {
        leave(lists.allFaction2SC, lists.allFaction2Fighters, lists.allFaction2SCExcludingFighters,
              lists.allFaction2CarriersSC);
    } else if (isPirate) {
        leave(lists.allPirateSC, lists.allPirateFighters, lists.allPirateSCExcludingFighters, lists.allPirateCarriersSC);
    }
}

void ShipController::OnDisable() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    // Leaving the lists comes first, so the faction check at the end runs after this ship has been
    // removed.
    if (lists) Unregister(*lists);
    if (IsFighter() && fighterSpawner) Remove(fighterSpawner->spawnedFighters, engine::Handle<GameObject>(&gameObject()));
    if (isPlayerCarrier && waypointScript) ShowSlotMarker(false);
    // Relies on Killed having set isKilled before the object is disabled.
    if (isKilled) CountDownMission();
    if (!isPlayer) {
        if (lists) lists->enemyAddedOrRemoved.Unsubscribe(relationSubscription);
        if (shipSpawner) shipSpawner->CheckIfFactionShipExist();
    }
}

void ShipController::ShowSlotMarker(bool shown) {
    // Ship numbers run from 1 to 4 and the markers from index 0 to 3, so ship 2 uses marker 1.
    // Other numbers have no marker.
    if (!waypointScript || shipNumber < 1 || shipNumber > 4) return;
    const auto index = static_cast<std::size_t>(shipNumber - 1);
    if (index < waypointScript->waypointSR.size() && waypointScript->waypointSR[index])
        waypointScript->waypointSR[index]->SetEnabled(shown);
}

// Only a death counts down the mission that brought the ship, not a jump.
void ShipController::CountDownMission() {
    if (pirateHunt) {
        // With three pirates the first two deaths stop here. The third brings the count to 0 and
        // either spawns the next group, while waypoints remain, or completes the hunt.
        if (--pirateHunt->pirateCount != 0) return;
        if (pirateHunt->numberOfWaypoints != 0) pirateHunt->SpawnNext();
        else pirateHunt->MissionCompleted();
    } else if (defenceMission) {
        if (--defenceMission->enemyShipsCount == 0) defenceMission->MissionCompleted();
    } else if (interceptMission) {
        if (--interceptMission->enemyShipsCount == 0) interceptMission->MissionCompleted();
    }
}

// ---- starting -----------------------------------------------------------------------------------

void ShipController::Start() {
    if (!isStation) {
        if (isPlayerCarrier) StartPlayerCarrier();
        // Without a station the freighter has just been deactivated, so Start ends before it uses
        // up a sorting band.
        if (isEnemyFreighter && !StartEnemyFreighter()) return;
        if (isEnemyCarrier) {
            targetMover = engine::FindObjectOfType<TargetMover>(true);
            // Aims at its own position until the first search, so the carrier does not head for a
            // leftover or default point meanwhile.
            target = transform().position();
            DecideTargetPlayerCarrier();
        }
        if (IsFighter()) {
            target = transform().position();
            if (fakeFighterPrefab)
                fakeFighter = engine::Instantiate(*fakeFighterPrefab, transform().position(), transform().rotation());
        }
    }
    // Fighters take no band and keep the sorting order they were made with.
    if (!IsFighter()) TakeSortingBand();
    if (shipStats) shipStats->PutSparksUnderShip();
    // The subscription made in OnEnable reports changes only, so the starting colours have to be
    // set once by hand.
    if (!isPlayer) UpdateIconsAndIndicatorsColor(tag());
}

void ShipController::StartPlayerCarrier() {
    targetMover = engine::FindObjectOfType<TargetMover>(true);
    if (auto* manager = dynamic_cast<PageManager*>(pageManager.get())) gameOverPage = manager->gameOverPage;
    StartRoutine(DistanceFromTargetCarrier());
    ShowSlotMarker(true);
    // A ship that already has a slot skips the registration below, which would otherwise enter it
    // in allSC.
    if (targetWaypoint) return;
    engine::Handle<ShipController> self(this);
    BuyShipButton::allSC.push_back(self);
    if (shipNumber == 2) {
        if (waypointScript) targetWaypoint = waypointScript->secondShipPosition;
        BuyShipButton::ship2SC = self;
    } else if (shipNumber == 1) {
        if (waypointScript) targetWaypoint = waypointScript->firstShipPosition;
        BuyShipButton::ship1SC = self;
    }
}

// A freighter visits the sector's station; without one it has nothing to do here.
bool ShipController::StartEnemyFreighter() {
    stationSpawner = shipSpawner ? shipSpawner->GetComponent<StationSpawner>() : nullptr;
    if (!stationSpawner || !stationSpawner->station) {
        // Deactivating leads to OnDisable, which removes the ship from the lists. isKilled is
        // false, so no mission counts this as a kill.
        gameObject().SetActive(false);
        return false;
    }
    defaultSpeed = speed;
    targetMover = engine::FindObjectOfType<TargetMover>(true);
    mode = Mode::Idle;
    // Random offsets on both axes place the stop near the station rather than at its centre, so
    // several freighters do not head for the same point.
    const float a = static_cast<float>(engine::Random::Range(-kFreighterStopSpread, kFreighterStopSpread));
    const float b = static_cast<float>(engine::Random::Range(-kFreighterStopSpread, kFreighterStopSpread));
    freighterFirstWP = stationSpawner->station->transform().position() + engine::Vector3{a, b, 0.0f};
    StartRoutine(FreighterWaypoint());
    return true;
}

void ShipController::TakeSortingBand() {
    // The first ship gets 0, the next kOrdersPerShip, then twice that, so later ships are drawn
    // above earlier ones. The gap leaves orders for parts, such as the repair beam's line at
    // orderInLayer + 1.
    orderInLayer = layerAvailable;
    if (spriteRenderer) spriteRenderer->sortingOrder = layerAvailable;
    layerAvailable += kOrdersPerShip;
}

// ---- relations ------------------------------------------------------------------------------

void ShipController::UpdateIconsAndIndicatorsColor(const std::string& faction) {
    // The event names one faction and reaches every subscribed ship, so ships of other sides drop
    // out here.
    if (faction != tag()) return;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) {
        engine::Log::Error("ShipController: no EnemyAllyList to colour " + gameObject().name());
        return;
    }
    const bool enemy = EnemyAllyList::Holds(lists->playerEnemies, faction);
    const bool attacked = EnemyAllyList::Holds(lists->playerEnemiesTmp, faction);
    const bool ally = EnemyAllyList::Holds(lists->playerAllies, faction);
    // The circle shows the lasting relation only, while the outline and the indicator below also
    // turn hostile for a faction in playerEnemiesTmp. Being an enemy wins over being an ally.
    const engine::Color circle = enemy ? Helper::enemyColor : ally ? Helper::allyColor : Helper::neutralColor;
    if (isEnemyFighter) {
        if (shipStats)
            for (auto& image : shipStats->allImagesFighterStat)
                if (image) image->color = circle;
    } else if (!isPlayer) {
        if (shipStats && shipStats->circleImage) shipStats->circleImage->color = circle;
        if (FirstMonoScript* anchor = FirstMonoScript::instance.get()) {
            selectedOutlineMaterial = enemy || attacked ? anchor->enemyOutline
                                      : ally            ? anchor->allyOutline
                                                        : anchor->neutralOutline;
            // An unselected ship just stores the new outline; its visible material is left alone.
            if (isSelected && spriteRenderer) spriteRenderer->material = selectedOutlineMaterial;
        }
    }
    if (gameObject().activeInHierarchy() && indicatorImage)
        indicatorImage->color = enemy || attacked ? Helper::enemyColor : ally ? Helper::allyColor : Helper::neutralColor;
}

// ---- routines -------------------------------------------------------------------------------

engine::Routine ShipController::SendShipValue() {
    // The delay lets modules such as the repair beam add their value in Awake before the sum is
    // sent.
    co_await engine::WaitForSeconds(kSendValueDelay);
    if (isPlayerCarrier || isPlayerFighter) ShipSpawner::playerStrenght += totalValue;
    else if (isFaction1) ShipSpawner::faction1Strenght += totalValue;
    else if (isFaction2) ShipSpawner::faction2Strenght += totalValue;
    else if (isPirate) ShipSpawner::pirateStrenght += totalValue;
    valueSent = true;
}

engine::Routine ShipController::UpdateTargetOffset() {
    while (true) {
        // SearchByMode adds these offsets to the followed ship's position, so carriers chasing the
        // same target do not all steer for its centre.
        targetOffsetX = engine::Random::Range(-kTargetOffsetRange, kTargetOffsetRange);
        targetOffsetY = engine::Random::Range(-kTargetOffsetRange, kTargetOffsetRange);
        co_await engine::WaitForSeconds(kTargetOffsetSeconds);
    }
}

engine::Routine ShipController::UpdateZAxisForFighters() {
    while (true) {
        if (!disableRotation) {
            z = engine::Random::value() < 0.5f ? 1 : -1;
            // A dead fighter is left out because its speed is being eased down by
            // LerpSpeedCarrier, and a new random speed would undo that.
            if (!isKilled && shipData) speed = engine::Random::Range(shipData->minSpeed, shipData->maxSpeed);
        }
        co_await engine::WaitForSeconds(kFighterTimerSeconds);
    }
}

engine::Routine ShipController::LerpSpeedCarrier(float endValue, float duration) {
    const float startSpeed = speed;
    float elapsed = 0.0f;
    while (true) {
        // Writes endValue itself, so the speed ends exactly there however coarse the steps were.
        if (elapsed >= duration) {
            speed = endValue;
            co_return;
        }
        // Close to its slot a player carrier gives up easing and keeps the speed reached, leaving
        // the braking to StopShip.
        if (isPlayerCarrier && targetWaypoint &&
            engine::Vector3::Distance(transform().position(), targetWaypoint->position()) < distanceBeforeSlowdown)
            co_return;
        // From speed 10 to 0 over 4 s, the value after 1 s is 7.5.
        speed = engine::Mathf::Lerp(startSpeed, endValue, elapsed / duration);
        // Measures the time that really passed, since a wait can last longer than asked for.
        const float before = engine::Time::time();
        co_await engine::WaitForSeconds(kSpeedStepSeconds);
        elapsed += engine::Time::time() - before;
    }
}

// The destination is taken by value because the routine outlives the call, and a reference could
// dangle after the first frame.
engine::Routine ShipController::AllyExitHyperJumpIntercept(engine::Vector3 to) {
    engine::Handle<ShipController> self(this);
    target = to;
    const engine::Vector3 start = transform().position();
    for (float elapsed = 0.0f; elapsed < kSlideStopsAt;) {
        // The ship may be destroyed between frames; the handle notices and ends the slide.
        if (!self) co_return;
        // The position comes from the start point and the elapsed share, not from the last
        // position, so other movement during the slide is overwritten. Clamping stops the ship
        // from overshooting the destination.
        self->transform().SetPosition(start + (to - start) * engine::Mathf::Clamp01(elapsed / kSlideSeconds));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

// ---- death ---------------------------------------------------------------------------------

void ShipController::Killed() {
    if (shipStats) shipStats->StopAllRoutines();
    // Further hits on a dying ship stop here, so the explosion starts once per life.
    if (isKilled) return;
    // With the tag gone, lookups by side no longer match the wreck. shipTag still holds the old
    // value.
    gameObject().SetTag("Untagged");
    isKilled = true;
    if (!isStation) StartRoutine(LerpSpeedCarrier(kDyingSpeed, kDyingSlowdownSeconds));
    if (!mainScript2) {
        engine::Log::Error("ShipController: no MainScript2 to destroy " + gameObject().name());
        return;
    }
    // The explosion runs as a routine of MainScript2, not of this component.
    mainScript2->StartRoutine(mainScript2->DeathExplosion());
}

// ---- movement ---------------------------------------------------------------------------------

// The transform holds the pose that physics and game code (slides, jumps, placements) left.
engine::Vector2 ShipController::BodyPosition() const { return transform().position(); }

float ShipController::BodyAngle() const { return transform().eulerAngles().z; }

// Updates stepPosition along with the transform, so a turn made later in the same step aims from
// the new place. The depth is kept.
void ShipController::MoveBodyTo(engine::Vector2 position) {
    stepPosition = position;
    transform().SetPosition({position.x, position.y, transform().position().z});
}

void ShipController::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // Read afresh each step, so slides and jumps that moved the transform since the last one are
    // taken over.
    stepPosition = BodyPosition();
    if (isPlayerCarrier) {
        MoveForward(dt);
        // A carrier that has nearly stopped keeps its heading; so close to the slot, small shifts
        // would swing the wanted angle widely.
        if (speed > kTurnAtSpeedAbove && targetWaypoint) TurnToward(targetWaypoint->position(), dt);
    } else if (IsFighter()) {
        // A fighter circles only when attacking and close. While chasing, or while idle on its way
        // back to the mother ship, it flies straight and aims slightly above or below the target
        // by rotateTowardOffset.
        if (!isChasing && mode == Mode::Attack) {
            Orbit(dt);
        } else {
            MoveForward(dt);
            TurnToward({target.x, target.y + static_cast<float>(rotateTowardOffset)}, dt);
        }
    } else if (isEnemyCarrier) {
        // Clearing isEnemyFleeing makes the jump start once, and isEnemyPreparingHyperJump keeps
        // FindClosestEnemy from choosing new targets meanwhile. This step's movement is skipped.
        if (mode == Mode::Idle && isEnemyFleeing) {
            isEnemyPreparingHyperJump = true;
            if (mainScript2) mainScript2->StartRoutine(mainScript2->HyperJumpEnemy());
            isEnemyFleeing = false;
            return;
        }
        MoveForward(dt);
        TurnToward(target, dt);
    } else if (isStation) {
        if (!isKilled) Spin(dt);
    } else if (isEnemyFreighter) {
        MoveForward(dt);
        TurnToward(target, dt);
    }
}

void ShipController::MoveForward(float dt) {
    if (disableRotationNMovement) return;
    // Thrust doubles the speed of a player carrier for as long as energy remains.
    const bool thrusting = isPlayerCarrier && isThrusterOn && shipStats && shipStats->energyShip > 0.0f;
    // Angle 0 points along +x. At 90 degrees, speed 10 and a step of 0.02 s the ship moves 0.2 up,
    // or 0.4 with thrust.
    const float radians = BodyAngle() * engine::Mathf::Deg2Rad;
    const engine::Vector2 facing{std::cos(radians), std::sin(radians)};
    MoveBodyTo(stepPosition + facing * (speed * dt * (thrusting ? 2.0f : 1.0f)));
}

void ShipController::TurnToward(engine::Vector2 point, float dt) {
    if (disableRotation || disableRotationNMovement) return;
    const float wanted = std::atan2(point.y - stepPosition.y, point.x - stepPosition.x) * engine::Mathf::Rad2Deg;
    const float rotateSpeed = shipData ? shipData->rotateSpeed : 0.0f;
    // Turns by a share of the remaining angle, so the turn slows as it nears the aim. With
    // rotateSpeed 2 and a step of 0.02 s the share is 0.04: 3.6 degrees of a remaining 90. Without
    // ship data the share is 0 and the heading stays.
    const engine::Quaternion turned = engine::Quaternion::Slerp(
        engine::Quaternion::FromZ(BodyAngle()), engine::Quaternion::FromZ(wanted), dt * rotateSpeed);
    transform().SetRotation(turned);
}

// `speed` is the orbit rate in degrees per second, `z` its sense.
void ShipController::Orbit(float dt) {
    const engine::Vector3 fromTarget = engine::Vector3(stepPosition) - engine::Vector3{target.x, target.y, 0.0f};
    // Rotates the offset from the target about an axis of z = 1 or -1, which keeps the radius and
    // lets the sign pick the direction. At speed 60 and a step of 0.02 s that is 1.2 degrees.
    const engine::Vector3 turned =
        engine::Quaternion::AngleAxis(dt * speed, {0.0f, 0.0f, static_cast<float>(z)}) * fromTarget;
    MoveBodyTo({target.x + turned.x, target.y + turned.y});
    TurnToward(target, dt);
}

void ShipController::Spin(float dt) {
    const float rotateSpeed = shipData ? shipData->rotateSpeed : 0.0f;
    // The turn is a fixed angle per step, unlike TurnToward's shrinking share, so a station
    // rotates steadily. The minus sign makes it clockwise about the z axis.
    const engine::Quaternion turned =
        engine::Quaternion::FromZ(BodyAngle()) * engine::Quaternion::FromZ(-rotateSpeed * dt);
    transform().SetRotation(turned);
}

float ShipController::DistanceToSlot() const {
    // Without a slot the distance is 0, which makes StopShip skip its loop and set the final speed
    // at once.
    return targetWaypoint ? engine::Vector3::Distance(transform().position(), targetWaypoint->position()) : 0.0f;
}

bool ShipController::SlowdownAborted() const {
    return (targetMover && targetMover->isPreparingHyperJump) || newWaypointCreated;
}

engine::Routine ShipController::DistanceFromTargetCarrier() {
    co_await engine::WaitForSeconds(kFirstSearchSeconds);
    if (!isEscortFreighter) GetPreferredNClosest();
    while (true) {
        co_await engine::WaitForSeconds(kLoopSeconds);
        // The loop of a dead carrier stays alive but idle, so it does no searching or charging.
        if (isKilled) continue;
        if (!isEscortFreighter) GetPreferredNClosest();
        ChargeThrusters();
        CheckSlot();
    }
}

// Thrust costs 1 energy every third second of it, but only while there is something to fight.
void ShipController::ChargeThrusters() {
    if (!isThrusterOn || !shipStats || shipStats->energyShip <= 0.0f || speed <= kThrusterMinSpeed) return;
    ++thrusterCounter;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    // Without targets the counter still grows, so after a quiet stretch of thrust the first tick
    // with an enemy present charges at once. The counter then starts again from 0.
    if (thrusterCounter > kThrusterTicksPerCharge && lists && !lists->playerAllTargetsSC.empty()) {
        shipStats->ChangeEnergy("", -1.0f);
        thrusterCounter = 0;
    }
}

void ShipController::CheckSlot() {
    distanceFromWaypoint = DistanceToSlot();
    const bool jumpPrepared = targetMover && targetMover->isPreparingHyperJump;
    const bool near = distanceFromWaypoint < distanceBeforeSlowdown;
    // Moving near the slot with no new order starts the braking. lerpingSpeed prevents a second
    // StopShip from fighting the first over the speed.
    if (near && !newWaypointCreated && !jumpPrepared && !lerpingSpeed && speed > 1.0f) {
        StartRoutine(StopShip(0.0f));
    } else if (near && !jumpPrepared && newWaypointCreated && speed < 1.0f) {
        // The flag has to be cleared before the hop starts, since SlowdownAborted would read it
        // and end the hop immediately.
        newWaypointCreated = false;
        StartRoutine(TravelShortDistance());
    } else if (!jumpPrepared && newWaypointCreated) {
        // Covers a new slot far away, and also a near one when the ship is still moving at 1 or
        // more: both ease to cruising speed.
        newWaypointCreated = false;
        StartRoutine(LerpSpeedCarrier(defaultSpeed, kCruiseEaseSeconds));
    }
}

engine::Routine ShipController::StopShip(float endValue) {
    // Each way out has to clear this flag again, or CheckSlot would no longer start a stop.
    lerpingSpeed = true;
    const float startSpeed = speed;
    const engine::Vector3 start = transform().position();
    const float total = DistanceToSlot();
    for (float covered = 0.0f; covered < total;) {
        if (SlowdownAborted()) {
            lerpingSpeed = false;
            co_return;
        }
        // The speed falls with the distance covered, so the ship would creep ever more slowly and
        // hardly reach the end. Below this limit the loop stops waiting for it.
        if (speed < kStopShipLeaveBelow) break;
        covered = engine::Vector3::Distance(start, transform().position());
        // Braking follows distance, not time: from speed 10 with 40 units to go, the speed after
        // 10 units is 7.5.
        speed = engine::Mathf::Lerp(startSpeed, endValue, engine::Mathf::Clamp01(covered / total));
        co_await engine::WaitForSeconds(kSpeedStepSeconds);
    }
    // After an abort the speed is left as it is, because a jump or a new course now decides it.
    if (!SlowdownAborted()) speed = endValue;
    lerpingSpeed = false;
}

engine::Routine ShipController::TravelShortDistance() {
    lerpingSpeed = true;
    // The first half speeds up and the second brakes, so a hop of 20 units has two stretches of
    // 10.
    const float half = DistanceToSlot() / 2.0f;
    engine::Vector3 start = transform().position();
    for (float covered = 0.0f; covered < half;) {
        if (SlowdownAborted()) {
            lerpingSpeed = false;
            co_return;
        }
        covered = engine::Vector3::Distance(start, transform().position());
        // The speed depends on the distance covered, so kHopStartSpeed has to be above zero for
        // the ship to start moving at all.
        speed = engine::Mathf::Lerp(kHopStartSpeed, kHopTopSpeed, engine::Mathf::Clamp01(covered / half));
        if (speed > kHopLeaveAccelerationAbove) break;
        co_await engine::WaitForSeconds(kSpeedStepSeconds);
    }
    // Braking begins from the speed really reached, which may be below the top speed, and its
    // distance is measured from here.
    const float brakeFrom = speed;
    start = transform().position();
    for (float covered = 0.0f; covered < half;) {
        if (SlowdownAborted()) {
            lerpingSpeed = false;
            co_return;
        }
        covered = engine::Vector3::Distance(start, transform().position());
        speed = engine::Mathf::Lerp(brakeFrom, 0.0f, engine::Mathf::Clamp01(covered / half));
        if (speed < kHopLeaveBrakingBelow) break;
        co_await engine::WaitForSeconds(kSpeedStepSeconds);
    }
    if (!SlowdownAborted()) speed = 0.0f;
    lerpingSpeed = false;
}

engine::Routine ShipController::FreighterWaypoint() {
    target = freighterFirstWP;
    while (!isKilled) {
        distanceFromWaypoint = engine::Vector3::Distance(transform().position(), freighterFirstWP);
        if (distanceFromWaypoint < kFreighterStopDistance) {
            // The slowdown runs beside this routine, so the waiting time at the station already
            // counts while the ship is coasting to a stop.
            StartRoutine(LerpSpeedCarrier(0.0f, kFreighterStopSeconds));
            break;
        }
        co_await engine::WaitForSeconds(kFreighterCheckSeconds);
    }
    co_await engine::WaitForSeconds(kFreighterWaitSeconds);
    Depart();
}

// The freighter leaves toward the map node nearest the fleet marker.
void ShipController::Depart() {
    auto* manager = dynamic_cast<PageManager*>(pageManager.get());
    AILerp* marker = targetMover ? targetMover->aILerp.get() : nullptr;
    if (!manager || !marker) {
        engine::Log::Error("ShipController: no map nodes or fleet marker for the departure of " + gameObject().name());
        return;
    }
    // The departure is worked out on the map, from the fleet marker, not from the ship's place in
    // the sector.
    const engine::Vector3 from = marker->transform().position();
    GameObject* node = MainScript2::GetClosestNode(manager->mapNodes, from);
    if (!node) {
        engine::Log::Error("ShipController: no map node to leave for from " + gameObject().name());
        return;
    }
    ShipSpawner::enemyFleetJumpedToSceneName = node->name();
    isEnemyFleeing = true;
    // Only the direction is borrowed from the map: a node 30 right and 40 up gives (0.6, 0.8),
    // scaled by kFleeDistance and added to the present target.
    target = target + (node->transform().position() - from).normalized() * kFleeDistance;
    if (mainScript2) mainScript2->StartRoutine(mainScript2->HyperJumpEnemy());
}

// ---- target choice --------------------------------------------------------------------------------

void ShipController::DecideTargetPlayerCarrier() {
    // The first matching rule wins, so the two saved entries outrank the fleet's strength. With
    // neither, a strength of 20000 gives 0.6.
    float probability = 0.0f;
    if (Saves::allSaves.strings.contains("VXDefeated")) probability = 1.0f;
    else if (Saves::allSaves.strings.contains("VXCinematicOver")) probability = 0.9f;
    else if (ShipSpawner::playerStrenght < 15000.0f) probability = 0.5f;
    else if (ShipSpawner::playerStrenght < 30000.0f) probability = 0.6f;
    else if (ShipSpawner::playerStrenght < 45000.0f) probability = 0.7f;
    else probability = 0.8f;
    // The result makes DecideClosestTarget prefer non-fighters. A probability of 1 skips the roll,
    // so it holds whatever number the generator returns.
    targetPlayerCarrier = probability >= 1.0f || engine::Random::value() < probability;
}

void ShipController::Wander(int range) {
    if (!isEnemyCarrier) return;
    const engine::Vector3 position = transform().position();
    // A new point is chosen only once the old one is close, so repeated empty searches do not make
    // the carrier change course each time.
    if ((target - position).sqrMagnitude() > kWanderWithinSqr) return;
    target = position + engine::Vector3{static_cast<float>(engine::Random::Range(-range, range)),
                                        static_cast<float>(engine::Random::Range(-range, range)), 0.0f};
}

GameObject* ShipController::FindClosestEnemy(const std::vector<engine::Handle<ShipController>>* ships) {
    // Returns before Wander, so a dead or departing ship keeps its present target.
    if (isKilled || isEnemyPreparingHyperJump) return nullptr;
    if (!ships || ships->empty()) {
        Wander(kWanderEmpty);
        return nullptr;
    }
    const engine::Vector3 position = transform().position();
    ShipController* candidate = nullptr;
    float closestSqr = kInfinity;
    for (const auto& ship : *ships) {
        if (!ship || !ship->gameObject().activeInHierarchy()) continue;
        const float sqr = (ship->transform().position() - position).sqrMagnitude();
        // Ships inside the floor distance are passed over. Among equal distances the first in the
        // list wins.
        if (sqr < kTargetFloorSqr || sqr >= closestSqr) continue;
        candidate = ship.get();
        closestSqr = sqr;
    }
    if (!candidate) {
        Wander(kWanderNoCandidate);
        return nullptr;
    }
    const engine::Vector3 candidatePosition = candidate->transform().position();
    CheckForMissions* missions = CheckForMissions::instance.get();
    // A hunted pirate carrier does not follow prey too far from the hunt's waypoint: it picks a
    // random point around that waypoint and reports no enemy, which puts it in Idle.
    if (isPirate && isEnemyCarrier && missions && missions->isPirateHuntMission &&
        engine::SceneManager::GetActiveScene().name() != kTutorialScene &&
        (candidatePosition - pirateHuntMissionWaypoint).sqrMagnitude() > kPirateLeashSqr) {
        target = pirateHuntMissionWaypoint +
                 engine::Vector3{static_cast<float>(engine::Random::Range(-kPirateHover, kPirateHover)),
                                 static_cast<float>(engine::Random::Range(-kPirateHover, kPirateHover)), 0.0f};
        return nullptr;
    }
    // When the fighter is called back its target is already set to the mother ship, and the null
    // result makes it Idle, so it flies there instead of orbiting. If no mother ship can be found
    // it keeps the distant enemy.
    if (IsFighter() && closestSqr > kFighterLeashSqr && PullFighterBack()) return nullptr;
    return &candidate->gameObject();
}

// A fighter too far from everything returns to its mother ship, or to another carrier of its side.
bool ShipController::PullFighterBack() {
    auto usable = [&] { return fighterMotherShip && fighterMotherShip->activeInHierarchy(); };
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!usable() && lists) {
        const EnemyAllyList::Ships* carriers = isPlayer     ? &lists->allPlayerCarriersSC
                                               : isFaction1 ? &lists->allFaction1CarriersSC
                                               : isFaction2 ? &lists->allFaction2CarriersSC
                                               : isPirate   ? &lists->allPirateCarriersSC
                                                            : nullptr;
        if (carriers && !carriers->empty()) {
            // Picks a random carrier of the fighter's side and keeps it as mother ship for later
            // searches too.
            const auto& carrier = (*carriers)[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(carriers->size())))];
            if (carrier) fighterMotherShip = &carrier->gameObject();
        }
    }
    // Tested again because the replacement may be missing or inactive as well.
    if (!usable()) return false;
    target = fighterMotherShip->transform().position() +
             engine::Vector3{static_cast<float>(engine::Random::Range(-kMotherShipSpread, kMotherShipSpread)),
                             static_cast<float>(engine::Random::Range(-kMotherShipSpread, kMotherShipSpread)), 0.0f};
    return true;
}

void ShipController::DecideClosestTarget(const std::vector<engine::Handle<ShipController>>* allTargets,
                                         const std::vector<engine::Handle<ShipController>>* targetsExcludingFighters) {
    if (targetPlayerCarrier) {
        closestEnemy = FindClosestEnemy(targetsExcludingFighters);
        // Fighters are considered only when no other target was found. One ship then serves for
        // both shooting and following.
        if (!closestEnemy) {
            // Only logged: FindClosestEnemy accepts a null list and treats it like an empty one.
            if (!allTargets) engine::Log::Error("1: Shipcontroller: allTargets is null " + gameObject().name());
            closestEnemy = FindClosestEnemy(allTargets);
        }
        closestEnemyToFollow = closestEnemy;
        return;
    }
    if (!allTargets) engine::Log::Error("2: Shipcontroller: allTargets is null " + gameObject().name());
    closestEnemy = FindClosestEnemy(allTargets);
    if (!isEnemyCarrier) return;
    if (!closestEnemy) {
        closestEnemyToFollow.reset();
        return;
    }
    // The nearest target of any kind is shot at while the carrier steers for the nearest
    // non-fighter, so passing fighters do not drag it around. With fighters alone it follows the
    // one it shoots at.
    GameObject* follow = FindClosestEnemy(targetsExcludingFighters);
    closestEnemyToFollow = follow ? follow : closestEnemy.get();
}

void ShipController::FindClosestEnemyToTargetAndFollow() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (isPlayer) {
        closestEnemy = FindClosestEnemy(lists ? &lists->playerAllTargetsTmpSC : nullptr);
    } else if (isFaction1) {
        DecideClosestTarget(lists ? &lists->faction1AllTargetsSC : nullptr,
                            lists ? &lists->faction1AllTargetsSCExcludingFighters : nullptr);
    } else if (isFaction2) {
        DecideClosestTarget(lists ? &lists->faction2AllTargetsSC : nullptr,
                            lists ? &lists->faction2AllTargetsSCExcludingFighters : nullptr);
    } else if (isPirate) {
        DecideClosestTarget(lists ? &lists->pirateAllTargetsSC : nullptr,
                            lists ? &lists->pirateAllTargetsSCExcludingFighters : nullptr);
    }
    // The mode follows directly from the search and sets the pace of the loops and a fighter's
    // choice between orbiting and flying straight.
    mode = closestEnemy ? Mode::Attack : Mode::Idle;
}

void ShipController::GetPreferredNClosest() {
    FindClosestEnemyToTargetAndFollow();
    const engine::Vector3 position = transform().position();
    if (closestEnemy) {
        if (closestEnemy->activeInHierarchy())
            distanceFromClosestSqr = (closestEnemy->transform().position() - position).sqrMagnitude();
        else
            closestEnemy.reset();
    }
    if (!preferredEnemy) return;
    if (!preferredEnemy->activeInHierarchy()) {
        preferredEnemy.reset();
        return;
    }
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    // A preferred enemy whose side is not in playerEnemiesTmp stays chosen but gets an infinite
    // distance, so it counts as out of reach.
    const bool attacked = lists && EnemyAllyList::Holds(lists->playerEnemiesTmp, preferredEnemy->tag());
    distanceFromPreferredSqr =
        attacked ? (preferredEnemy->transform().position() - position).sqrMagnitude() : kInfinity;
}

// A station or AI warship searches every second while it fights and every 2 s while idle.
engine::Routine ShipController::SearchByMode() {
    co_await engine::WaitForSeconds(kFirstSearchSeconds);
    // Remembers the mode the last wait was based on. A ship that finds an enemy while idle
    // therefore steers for it one round later, after the shorter wait.
    bool attacking = mode == Mode::Attack;
    co_await engine::WaitForSeconds(attacking ? kLoopSeconds : kIdleSearchSeconds);
    while (true) {
        if (!attacking) {
            FindClosestEnemyToTargetAndFollow();
        } else if (mode == Mode::Attack) {
            FindClosestEnemyToTargetAndFollow();
            if (closestEnemy) {
                if (isEnemyCarrier && closestEnemyToFollow) {
                    const engine::Vector3 followed = closestEnemyToFollow->transform().position();
                    // The course goes to the followed ship plus the random offset, while
                    // distanceFromEnemy below is measured to closestEnemy, which may be another
                    // ship.
                    target = {followed.x + static_cast<float>(targetOffsetX),
                              followed.y + static_cast<float>(targetOffsetY), 0.0f};
                }
                distanceFromEnemy = engine::Vector3::Distance(transform().position(),
                                                              closestEnemy->transform().position());
            }
        }
        attacking = mode == Mode::Attack;
        co_await engine::WaitForSeconds(attacking ? kLoopSeconds : kIdleSearchSeconds);
    }
}

// An attacking fighter re-aims every second and orbits once it is close; an idle one looks every 4 s.
engine::Routine ShipController::DistFromTargetFighters() {
    co_await engine::WaitForSeconds(kFirstSearchSeconds);
    co_await engine::WaitForSeconds(kLoopSeconds);
    while (true) {
        rotateTowardOffset = engine::Random::Range(-kAimOffsetRange, kAimOffsetRange);
        if (mode == Mode::Idle) {
            // The idle wait comes before the search and the common wait at the loop's end is added
            // to it.
            co_await engine::WaitForSeconds(kFighterIdleSeconds);
            FindClosestEnemyToTargetAndFollow();
        } else {
            FindClosestEnemyToTargetAndFollow();
            // Without an enemy the target is left alone, which preserves the return point that
            // PullFighterBack may just have set.
            if (closestEnemy) {
                target = closestEnemy->transform().position();
                distanceFromEnemy = engine::Vector3::Distance(transform().position(), target);
                // The limit is drawn anew in each attacking round. At distance 15 with a limit of
                // 12 the fighter chases; if the next round finds it at 10 with the same limit, it
                // orbits.
                startOrbitingDistance = engine::Random::Range(kOrbitFrom, kOrbitTo);
                isChasing = distanceFromEnemy >= static_cast<float>(startOrbitingDistance);
            }
        }
        co_await engine::WaitForSeconds(kLoopSeconds);
    }
}

}  // namespace fleet
