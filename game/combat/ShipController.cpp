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
#include "game/state/Helper.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

using engine::GameObject;

// The sorting bands are counted afresh in every scene.
class SortingBands : public engine::EngineModule {
public:
    const char* Name() const override { return "SortingBands"; }
    void OnSceneUnloading(engine::Scene&) override { ShipController::layerAvailable = 0; }
};

engine::ModuleRegistrar sortingBands([] { return std::make_unique<SortingBands>(); });

engine::ResetHook resetStatics([] { ShipController::layerAvailable = 0; });

// A component of a class that other parts of the game bring, found by its type's name.
engine::Component* FindSceneComponent(const std::string& typeName) {
    engine::Component* found = nullptr;
    engine::World::Get().ForEachObject(
        [&](GameObject& object) {
            for (const auto& component : object.components())
                if (!found && component->type().name == typeName) found = component.get();
        },
        true);
    return found;
}

template <class T>
void Remove(std::vector<engine::Handle<T>>& list, const engine::Handle<T>& item) {
    std::erase(list, item);
}

}  // namespace

// ---- waking -----------------------------------------------------------------------------------

void ShipController::Awake() {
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
    ReadSide();
    if (isPlayerCarrier || isEnemyCarrier || isEnemyFreighter || isStation) {
        reputation = engine::FindObjectOfType<Reputation>();
        if (shipData) speed = shipData->speed;
        if (!cantKilled && engine::SceneManager::GetActiveScene().name() == Saves::GetString("VorraxSector"))
            speed = kVorraxSectorSpeed;
    }
    if (spriteRenderer) nonSelectedMaterial = spriteRenderer->material;
    if (isPlayerCarrier) WakePlayerCarrier();
    isEscortFreighter = isEscortFreighterF1 || isEscortFreighterF2 || isEscortFreighterPirate;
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
    if (isStation) return;
    if (shield) sparkNSmokesParent = &shield->gameObject();
    else if (transform().childCount() > 0) sparkNSmokesParent = &transform().GetChild(0)->gameObject();
}

void ShipController::MakeStatCanvas() {
    FirstMonoScript* anchor = FirstMonoScript::instance.get();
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
    shipTag = side;
    pageManager = FindSceneComponent("PageManager");
    if (!pageManager) engine::Log::Warning("ShipController: no PageManager in the scene for " + gameObject().name());
}

void ShipController::WakePlayerCarrier() {
    isSelected = true;
    if (spriteRenderer) spriteRenderer->material = selectedOutlineMaterial;
    waypointScript = engine::FindObjectOfType<Waypoints>();
    if (waypointScript) waypointMainTransform = &waypointScript->transform();
    defaultSpeed = speed;
    const bool arrivesByJump = !GameResources::isFirstScene && !justBought &&
                               engine::SceneManager::GetActiveScene().name() != kTutorialScene &&
                               !NavMenu::waitInSectorButtonClicked;
    if (arrivesByJump && mainScript2) mainScript2->StartRoutine(mainScript2->ExitHyperJump());
}

// ---- enabling and disabling ------------------------------------------------------------------

void ShipController::OnEnable() {
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) engine::Log::Error("ShipController: no EnemyAllyList in the scene for " + gameObject().name());
    if (!isPlayer) {
        if (lists)
            relationSubscription = lists->enemyAddedOrRemoved.Subscribe(
                [self = engine::Handle<ShipController>(this)](const std::string& faction) {
                    if (self) self->UpdateIconsAndIndicatorsColor(faction);
                });
        if (shipSpawner) shipSpawner->CheckIfFactionShipExist();
    }
    if (lists) Register(*lists);
    StartRoutine(SendShipValue());
    gameObject().SetTag(shipTag);
    isKilled = false;
    if (isEnemyCarrier) StartRoutine(UpdateTargetOffset());
    if (IsFighter()) StartRoutine(UpdateZAxisForFighters());
}

void ShipController::Register(EnemyAllyList& lists) {
    engine::Handle<ShipController> self(this);
    engine::Handle<engine::Transform> position(&transform());
    if (isPlayer) {
        if (isEscortFreighter) {
            if (isEscortFreighterF1) lists.escortFreighterF1SC = self;
            else if (isEscortFreighterF2) lists.escortFreighterF2SC = self;
            else lists.escortFreighterPirateSC = self;
            return;
        }
        lists.allPlayerSC.push_back(self);
        if (isPlayerFighter) lists.allPlayerFighters.push_back(position);
        else lists.allPlayerSCExcludingFighters.push_back(self);
        if (isPlayerCarrier) lists.allPlayerCarriersSC.push_back(self);
        return;
    }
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
    auto leave = [&](EnemyAllyList::Ships& all, EnemyAllyList::Fighters& fighters, EnemyAllyList::Ships& others,
                     EnemyAllyList::Ships& carriers) {
        Remove(all, self);
        Remove(fighters, position);
        Remove(others, self);
        Remove(carriers, self);
    };
    if (isPlayer) {
        leave(lists.allPlayerSC, lists.allPlayerFighters, lists.allPlayerSCExcludingFighters, lists.allPlayerCarriersSC);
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
    if (lists) Unregister(*lists);
    if (IsFighter() && fighterSpawner) Remove(fighterSpawner->spawnedFighters, engine::Handle<GameObject>(&gameObject()));
    if (isPlayerCarrier && waypointScript) ShowSlotMarker(false);
    if (isKilled) CountDownMission();
    if (!isPlayer) {
        if (lists) lists->enemyAddedOrRemoved.Unsubscribe(relationSubscription);
        if (shipSpawner) shipSpawner->CheckIfFactionShipExist();
    }
}

void ShipController::ShowSlotMarker(bool shown) {
    if (!waypointScript || shipNumber < 1 || shipNumber > 4) return;
    const auto index = static_cast<std::size_t>(shipNumber - 1);
    if (index < waypointScript->waypointSR.size() && waypointScript->waypointSR[index])
        waypointScript->waypointSR[index]->SetEnabled(shown);
}

// Only a death counts down the mission that brought the ship, not a jump.
void ShipController::CountDownMission() {
    if (pirateHunt) {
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
        if (isEnemyFreighter && !StartEnemyFreighter()) return;
        if (isEnemyCarrier) {
            targetMover = engine::FindObjectOfType<TargetMover>(true);
            target = transform().position();
        }
        if (IsFighter()) {
            target = transform().position();
            if (fakeFighterPrefab)
                fakeFighter = engine::Instantiate(*fakeFighterPrefab, transform().position(), transform().rotation());
        }
    }
    if (!IsFighter()) TakeSortingBand();
    if (shipStats) shipStats->PutSparksUnderShip();
    if (!isPlayer) UpdateIconsAndIndicatorsColor(tag());
}

void ShipController::StartPlayerCarrier() {
    targetMover = engine::FindObjectOfType<TargetMover>(true);
    ShowSlotMarker(true);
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
        gameObject().SetActive(false);
        return false;
    }
    defaultSpeed = speed;
    targetMover = engine::FindObjectOfType<TargetMover>(true);
    mode = Mode::Idle;
    const float a = static_cast<float>(engine::Random::Range(-kFreighterStopSpread, kFreighterStopSpread));
    const float b = static_cast<float>(engine::Random::Range(-kFreighterStopSpread, kFreighterStopSpread));
    freighterFirstWP = stationSpawner->station->transform().position() + engine::Vector3{a, b, 0.0f};
    return true;
}

void ShipController::TakeSortingBand() {
    orderInLayer = layerAvailable;
    if (spriteRenderer) spriteRenderer->sortingOrder = layerAvailable;
    layerAvailable += kOrdersPerShip;
}

// ---- relations ------------------------------------------------------------------------------

void ShipController::UpdateIconsAndIndicatorsColor(const std::string& faction) {
    if (faction != tag()) return;
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) {
        engine::Log::Error("ShipController: no EnemyAllyList to colour " + gameObject().name());
        return;
    }
    const bool enemy = EnemyAllyList::Holds(lists->playerEnemies, faction);
    const bool attacked = EnemyAllyList::Holds(lists->playerEnemiesTmp, faction);
    const bool ally = EnemyAllyList::Holds(lists->playerAllies, faction);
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
            if (isSelected && spriteRenderer) spriteRenderer->material = selectedOutlineMaterial;
        }
    }
    if (gameObject().activeInHierarchy() && indicatorImage)
        indicatorImage->color = enemy || attacked ? Helper::enemyColor : ally ? Helper::allyColor : Helper::neutralColor;
}

// ---- routines -------------------------------------------------------------------------------

engine::Routine ShipController::SendShipValue() {
    co_await engine::WaitForSeconds(kSendValueDelay);
    if (isPlayerCarrier || isPlayerFighter) ShipSpawner::playerStrenght += totalValue;
    else if (isFaction1) ShipSpawner::faction1Strenght += totalValue;
    else if (isFaction2) ShipSpawner::faction2Strenght += totalValue;
    else if (isPirate) ShipSpawner::pirateStrenght += totalValue;
}

engine::Routine ShipController::UpdateTargetOffset() {
    while (true) {
        targetOffsetX = engine::Random::Range(-kTargetOffsetRange, kTargetOffsetRange);
        targetOffsetY = engine::Random::Range(-kTargetOffsetRange, kTargetOffsetRange);
        co_await engine::WaitForSeconds(kTargetOffsetSeconds);
    }
}

engine::Routine ShipController::UpdateZAxisForFighters() {
    while (true) {
        if (!disableRotation) {
            z = engine::Random::value() < 0.5f ? 1 : -1;
            if (!isKilled && shipData) speed = engine::Random::Range(shipData->minSpeed, shipData->maxSpeed);
        }
        co_await engine::WaitForSeconds(kFighterTimerSeconds);
    }
}

engine::Routine ShipController::LerpSpeedCarrier(float endValue, float duration) {
    const float startSpeed = speed;
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= duration) {
            speed = endValue;
            co_return;
        }
        if (isPlayerCarrier && targetWaypoint &&
            engine::Vector3::Distance(transform().position(), targetWaypoint->position()) < distanceBeforeSlowdown)
            co_return;
        speed = engine::Mathf::Lerp(startSpeed, endValue, elapsed / duration);
        const float before = engine::Time::time();
        co_await engine::WaitForSeconds(kSpeedStepSeconds);
        elapsed += engine::Time::time() - before;
    }
}

engine::Routine ShipController::AllyExitHyperJumpIntercept(engine::Vector3 to) {
    engine::Handle<ShipController> self(this);
    target = to;
    const engine::Vector3 start = transform().position();
    for (float elapsed = 0.0f; elapsed < kSlideStopsAt;) {
        if (!self) co_return;
        self->transform().SetPosition(start + (to - start) * engine::Mathf::Clamp01(elapsed / kSlideSeconds));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

// ---- death ---------------------------------------------------------------------------------

void ShipController::Killed() {
    if (shipStats) shipStats->StopAllRoutines();
    if (isKilled) return;
    gameObject().SetTag("Untagged");
    isKilled = true;
    if (!isStation) StartRoutine(LerpSpeedCarrier(kDyingSpeed, kDyingSlowdownSeconds));
    if (!mainScript2) {
        engine::Log::Error("ShipController: no MainScript2 to destroy " + gameObject().name());
        return;
    }
    mainScript2->StartRoutine(mainScript2->DeathExplosion());
}

}  // namespace fleet
