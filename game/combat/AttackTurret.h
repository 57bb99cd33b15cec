#pragma once
// The root of an attack module. Every second it decides what its weapon fires at (on a player
// carrier the chosen or closest enemy in range, elsewhere the ship's closest enemy, for repair and
// tractor beams the beam's own target) and each physics step it turns toward that point.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/combat/ShipController.h"

namespace fleet {

class BeamSpawner;
class MissileSpawner;
class ProjectileSpawner;
class RepairBeam;
class TractorBeam;

class AttackTurret : public engine::Component {
    ENGINE_COMPONENT(AttackTurret, engine::Component)
public:
    static constexpr float kTrackSeconds = 1.0f;
    static constexpr float kSortDelaySeconds = 1.0f;

    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    // What the weapon fires at and the turret turns to: a ship root or a ship's aim point.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);
    // Turning factor per second.
    ENGINE_FIELD(float, rotateSpeed, 0.0f);
    // A gun aims at the chosen ship's aim point.
    ENGINE_FIELD(bool, targetShipNose, false);
    ENGINE_FIELD(float, rangeSqr, 0.0f);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, preferredOrClosest);
    // The chosen ship's aim point: the turning point while a missile launcher is linked.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, missileTurretTarget);
    ENGINE_FIELD(engine::Vector3, vectorToTarget);
    ENGINE_FIELD(float, rad2Deg, 57.29578f);
    // The weapon on this turret, linked by the weapon itself when it wakes or starts.
    engine::Handle<BeamSpawner> beamSpawner;
    engine::Handle<ProjectileSpawner> projectileSpawner;
    engine::Handle<MissileSpawner> missileSpawner;
    engine::Handle<RepairBeam> repairBeam;
    engine::Handle<TractorBeam> tractorBeam;

    // Draws the turret's sprite just above its ship.
    void SortLayer();
    ENGINE_METHOD(SortLayer);

    void Start() override;
    void FixedUpdate() override;

private:
    void TakeRangeFromWeapon();
    void Track();
    engine::GameObject* ChosenOnPlayerCarrier() const;
    void Aim(engine::GameObject& ship);
    engine::Routine Tracking();
};

}  // namespace fleet
