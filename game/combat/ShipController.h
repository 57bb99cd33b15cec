#pragma once
// The ship record at the root of every ship, fighter and station: its kind and side, where it
// goes, what it fights, what it is worth and whether it is dead. When it wakes it makes its stat
// canvas and reads its side from its tag; when enabled it registers in the faction lists and
// adds its value to its side's strength; when it starts it takes a band of sorting orders.
#include <cstdint>
#include <limits>
#include <vector>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/ShipData.h"
#include "game/combat/ShipStats.h"
#include "game/combat/StationSpawner.h"
#include "game/galaxy/DefenceMission.h"
#include "game/galaxy/Intercept.h"
#include "game/galaxy/PirateHunt.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/MainScript2.h"
#include "game/sector/ShipSpawner.h"
#include "game/sector/Waypoints.h"
#include "game/state/Reputation.h"

namespace fleet {

class EnemyAllyList;

// Attack: the last target search found an enemy; Idle: it found none.
ENGINE_ENUM(ShipMode, Attack, Idle)

class ShipController : public engine::Component {
    ENGINE_COMPONENT(ShipController, engine::Component)
public:
    using Mode = ShipMode;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Sorting orders each ship that is not a fighter takes: its sprite, turrets, beams, shots,
    // explosions and wreck draw within them.
    static constexpr int kOrdersPerShip = 6;

    // The next free sorting order of the scene; 0 at every scene load.
    static inline std::int32_t layerAvailable = 0;

    ENGINE_FIELD(engine::Asset<ShipData>, shipData);
    ENGINE_FIELD(engine::LocalizedString, description);
    ENGINE_FIELD(std::string, shipName);
    ENGINE_FIELD(bool, isPlayerCarrier, false);
    ENGINE_FIELD(bool, isEnemyCarrier, false);
    ENGINE_FIELD(bool, isPlayerFighter, false);
    ENGINE_FIELD(bool, isEnemyFighter, false);
    ENGINE_FIELD(bool, isStation, false);
    ENGINE_FIELD(bool, isEnemyFreighter, false);
    ENGINE_FIELD(bool, isEscortFreighterF1, false);
    ENGINE_FIELD(bool, isEscortFreighterF2, false);
    ENGINE_FIELD(bool, isEscortFreighterPirate, false);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, fakeFighterPrefab);
    ENGINE_FIELD(float, speed, 0.0f);
    ENGINE_FIELD(engine::Asset<engine::Material>, selectedOutlineMaterial);
    ENGINE_FIELD(bool, isEscortFreighter, false);
    ENGINE_FIELD(Mode, mode, Mode::Attack);
    ENGINE_FIELD(float, defaultSpeed, 0.0f);
    ENGINE_FIELD(engine::Vector3, target);
    // A player carrier's formation slot.
    ENGINE_FIELD(engine::Handle<engine::Transform>, targetWaypoint);
    // The scene's page manager, found by its type.
    ENGINE_FIELD(engine::Handle<engine::Component>, pageManager);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, gameOverPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestEnemy);
    ENGINE_FIELD(float, distanceFromEnemy, kInfinity);
    ENGINE_FIELD(float, distanceFromWaypoint, 0.0f);
    ENGINE_FIELD(engine::Handle<ShipStats>, shipStats);
    ENGINE_FIELD(engine::Handle<Waypoints>, waypointScript);
    ENGINE_FIELD(engine::Handle<engine::Transform>, waypointMainTransform);
    // Fleet slot 1 to 4 of a player ship (4: the escort freighter).
    ENGINE_FIELD(std::int32_t, shipNumber, 0);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    ENGINE_FIELD(bool, isPlayer, false);
    ENGINE_FIELD(bool, isFaction1, false);
    ENGINE_FIELD(bool, isFaction2, false);
    ENGINE_FIELD(bool, isPirate, false);
    ENGINE_FIELD(engine::Handle<Reputation>, reputation);
    ENGINE_FIELD(engine::Handle<FighterSpawner>, fighterSpawner);
    ENGINE_FIELD(float, totalValue, 0.0f);
    // Its value has gone into its side's strength, a moment after it was enabled.
    bool valueSent = false;
    ENGINE_FIELD(std::string, sortingLayer);
    // The first of the ship's six sorting orders.
    ENGINE_FIELD(std::int32_t, orderInLayer, 0);
    ENGINE_FIELD(engine::Handle<engine::SpriteRenderer>, spriteRenderer);
    ENGINE_FIELD(engine::Handle<PirateHunt>, pirateHunt);
    ENGINE_FIELD(engine::Handle<DefenceMission>, defenceMission);
    ENGINE_FIELD(engine::Handle<Intercept>, interceptMission);
    ENGINE_FIELD(engine::Handle<MainScript2>, mainScript2);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, preferredEnemy);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    ENGINE_FIELD(engine::Asset<engine::Material>, nonSelectedMaterial);
    ENGINE_FIELD(bool, isSelected, false);
    ENGINE_FIELD(bool, isAttackOn, true);
    ENGINE_FIELD(bool, isDefenceOn, true);
    ENGINE_FIELD(bool, isThrusterOn, false);
    ENGINE_FIELD(engine::Handle<engine::Collider2D>, shieldCollider);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, sparkNSmokesParent);
    ENGINE_FIELD(bool, newWaypointCreated, false);
    ENGINE_FIELD(engine::Handle<engine::Rigidbody2D>, rb);
    ENGINE_FIELD(std::int32_t, shipClassPlayer, 0);
    ENGINE_FIELD(bool, disableRotationNMovement, false);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, fakeFighter);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, boostParent);
    ENGINE_FIELD(bool, deathWithoutExplosion, false);
    ENGINE_FIELD(bool, justBought, false);
    ENGINE_FIELD(bool, isEnemyPreparingHyperJump, false);
    ENGINE_FIELD(bool, enemyPresentForEscortFreighter, false);
    ENGINE_FIELD(float, distanceFromPreferredSqr, kInfinity);
    ENGINE_FIELD(float, distanceFromClosestSqr, kInfinity);
    ENGINE_FIELD(engine::Vector3, pirateHuntMissionWaypoint);
    ENGINE_FIELD(bool, isEnemyFleeing, false);
    ENGINE_FIELD(bool, disableRotation, false);
    ENGINE_FIELD(bool, isKilled, false);
    // A story ship that cannot be destroyed.
    ENGINE_FIELD(bool, cantKilled, false);
    ENGINE_FIELD(engine::Handle<engine::Image>, indicatorImage);

    // Begins the ship's death: once per ship, however often it is called.
    void Killed();
    // The jump-in slide toward `to`, started by the caller on its own component.
    engine::Routine AllyExitHyperJumpIntercept(engine::Vector3 to);
    // Eases `speed` to `endValue` over `duration` seconds of game time, in steps of 0.1 s.
    engine::Routine LerpSpeedCarrier(float endValue, float duration);

    // A player carrier's once-a-second loop: targets, thruster energy and the speed toward its slot.
    engine::Routine DistanceFromTargetCarrier();
    // The enemy freighter's stop near the station and its jump away.
    engine::Routine FreighterWaypoint();

    // The nearest listed enemy at least the floor distance away, or nothing; may move `target`.
    engine::GameObject* FindClosestEnemy(const std::vector<engine::Handle<ShipController>>* ships);
    void DecideClosestTarget(const std::vector<engine::Handle<ShipController>>* allTargets,
                             const std::vector<engine::Handle<ShipController>>* targetsExcludingFighters);
    // One search by side; `mode` tells whether it found an enemy.
    void FindClosestEnemyToTargetAndFollow();
    // A player carrier's search, with the distance to the enemy the player picked.
    void GetPreferredNClosest();

    bool IsFighter() const { return isPlayerFighter || isEnemyFighter; }
    // The side's own relation to the player decides the colours of its ship.
    void UpdateIconsAndIndicatorsColor(const std::string& faction);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    static constexpr float kSendValueDelay = 0.02f;
    static constexpr float kTargetOffsetSeconds = 10.0f;
    static constexpr int kTargetOffsetRange = 150;
    static constexpr float kFighterTimerSeconds = 5.0f;
    static constexpr float kSpeedStepSeconds = 0.1f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideStopsAt = 0.47f;
    static constexpr float kVorraxSectorSpeed = 2.0f;
    static constexpr float kFighterValueWeight = 20.0f;
    static constexpr float kFighterValueScale = 10.0f;
    static constexpr int kFreighterStopSpread = 10;
    static constexpr float kDyingSpeed = 0.5f;
    static constexpr float kDyingSlowdownSeconds = 2.0f;
    static constexpr float distanceBeforeSlowdown = 40.0f;
    static constexpr float kTurnAtSpeedAbove = 0.1f;
    // Speeds of the hop to a near slot and the slow-down's floor.
    static constexpr float kHopStartSpeed = 1.2f;
    static constexpr float kHopTopSpeed = 2.0f;
    static constexpr float kHopLeaveAccelerationAbove = 1.9f;
    static constexpr float kHopLeaveBrakingBelow = 0.8f;
    static constexpr float kStopShipLeaveBelow = 0.7f;
    static constexpr float kCruiseEaseSeconds = 0.2f;
    static constexpr float kThrusterMinSpeed = 1.0f;
    static constexpr int kThrusterTicksPerCharge = 2;
    static constexpr float kLoopSeconds = 1.0f;
    static constexpr float kFirstSearchSeconds = 0.7f;
    static constexpr float kIdleSearchSeconds = 2.0f;
    static constexpr float kFighterIdleSeconds = 3.0f;
    static constexpr float kFreighterCheckSeconds = 2.0f;
    static constexpr float kFreighterStopDistance = 15.0f;
    static constexpr float kFreighterStopSeconds = 1.0f;
    static constexpr float kFreighterWaitSeconds = 15.0f;
    static constexpr float kFleeDistance = 600.0f;
    // Squared distances of the target choice.
    static constexpr float kTargetFloorSqr = 300.0f;
    static constexpr float kWanderWithinSqr = 100.0f;
    static constexpr float kPirateLeashSqr = 15000.0f;
    static constexpr float kFighterLeashSqr = 20000.0f;
    static constexpr int kWanderEmpty = 100;
    static constexpr int kWanderNoCandidate = 50;
    static constexpr int kPirateHover = 70;
    static constexpr int kMotherShipSpread = 35;
    static constexpr int kAimOffsetRange = 100;
    static constexpr int kOrbitFrom = 30;
    static constexpr int kOrbitTo = 40;

    bool IsPlayerShip() const { return CompareTag("Player"); }
    bool HasSide() const { return isPlayer || isFaction1 || isFaction2 || isPirate; }

    void TakeShieldAndSparks();
    void MakeStatCanvas();
    void ReadSide();
    void WakePlayerCarrier();
    void StartPlayerCarrier();
    bool StartEnemyFreighter();
    void TakeSortingBand();
    void Register(EnemyAllyList& lists);
    void Unregister(EnemyAllyList& lists);
    void ChooseFighterMotherShip();
    void CountDownMission();
    void ShowSlotMarker(bool shown);
    void DecideTargetPlayerCarrier();
    void StartSearch();

    engine::Vector2 BodyPosition() const;
    float BodyAngle() const;
    void MoveBodyTo(engine::Vector2 position);
    void MoveForward(float dt);
    void TurnToward(engine::Vector2 point, float dt);
    void Orbit(float dt);
    void Spin(float dt);
    void Wander(int range);
    bool PullFighterBack();
    void CheckSlot();
    void ChargeThrusters();
    bool SlowdownAborted() const;
    float DistanceToSlot() const;
    engine::Routine StopShip(float endValue);
    engine::Routine TravelShortDistance();
    engine::Routine ClosestEnemyForStation() { return SearchByMode(); }
    engine::Routine DistFromTargetEnemyCarrier() { return SearchByMode(); }
    engine::Routine SearchByMode();
    engine::Routine DistFromTargetFighters();
    void Depart();

    engine::Routine SendShipValue();
    engine::Routine UpdateTargetOffset();
    engine::Routine UpdateZAxisForFighters();

    std::string shipTag;
    std::int32_t z = 1;
    std::int32_t targetOffsetX = 0;
    std::int32_t targetOffsetY = 0;
    engine::Vector3 freighterFirstWP;
    engine::Handle<StationSpawner> stationSpawner;
    engine::Handle<engine::GameObject> fighterMotherShip;
    engine::Handle<engine::GameObject> closestEnemyToFollow;
    bool isChasing = true;
    std::int32_t startOrbitingDistance = 0;
    std::int32_t rotateTowardOffset = 0;
    bool targetPlayerCarrier = false;
    std::int32_t thrusterCounter = 0;
    bool lerpingSpeed = false;
    // Where this physics step has put the body so far.
    engine::Vector2 stepPosition;
    engine::Event<const std::string&>::Subscription relationSubscription;
};

}  // namespace fleet
