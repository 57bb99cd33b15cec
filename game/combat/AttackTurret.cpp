/*
 * Chooses the target of one turret and turns the turret toward it. Start finds the ship, takes the
 * range from the linked weapon and starts a routine that calls Track once a second. Track stores
 * the target in closestTarget, which FixedUpdate then follows on each physics step, so turning
 * stays smooth between choices. Without a ship Start stops early and no tracking runs.
 */
#include "game/combat/AttackTurret.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/MissileSpawner.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/RepairBeam.h"
#include "game/combat/ShipController.h"
#include "game/combat/TractorBeam.h"
#include "game/combat/WeaponRules.h"

namespace fleet {

void AttackTurret::Start() {
    shipController = weapons::ShipAbove(transform(), weapons::kTurretToShip);
    if (!shipController) {
        engine::Log::Error("AttackTurret: no ShipController three levels above " + gameObject().Path());
        return;
    }
    TakeRangeFromWeapon();
    Invoke("SortLayer", kSortDelaySeconds);
    StartRoutine(Tracking());
}

void AttackTurret::TakeRangeFromWeapon() {
    // Ranges are squared to compare directly with the ship's squared distances, which saves a
    // square root: a range of 20 becomes 400. With no weapon linked by now rangeSqr keeps its
    // field value.
    auto square = [](float r) { return r * r; };
    if (beamSpawner) rangeSqr = square(static_cast<float>(beamSpawner->range));
    else if (projectileSpawner) {
        rangeSqr = square(projectileSpawner->range);
        targetShipNose = true;
    } else if (missileSpawner) rangeSqr = square(missileSpawner->range);
    else if (repairBeam) rangeSqr = square(static_cast<float>(repairBeam->range));
}

engine::Routine AttackTurret::Tracking() {
    while (true) {
        co_await engine::WaitForSeconds(kTrackSeconds);
        Track();
    }
}

void AttackTurret::Track() {
    // Repair and tractor beams pick their own targets, so the turret copies theirs and skips the
    // choice made from the ship's enemies.
    if (repairBeam) {
        closestTarget = repairBeam->closestTarget;
        return;
    }
    if (tractorBeam) {
        closestTarget = tractorBeam->closestTarget;
        return;
    }
    if (!shipController) return;
    if (shipController->isPlayerCarrier) {
        engine::GameObject* chosen = ChosenOnPlayerCarrier();
        preferredOrClosest = chosen;
        if (chosen) Aim(*chosen);
        else closestTarget.reset();
        return;
    }
    // An AI turret keeps its last target until the ship has a new one.
    if (shipController->closestEnemy) Aim(*shipController->closestEnemy);
}

engine::GameObject* AttackTurret::ChosenOnPlayerCarrier() const {
    const ShipController& ship = *shipController;
    // The preferred enemy wins over a closer one while it is active and in range. The comparison
    // is strict, so a target exactly at the range is left out.
    if (ship.preferredEnemy && rangeSqr > ship.distanceFromPreferredSqr && ship.preferredEnemy->activeInHierarchy())
        return ship.preferredEnemy.get();
    if (ship.closestEnemy && ship.closestEnemy->activeInHierarchy() && rangeSqr > ship.distanceFromClosestSqr)
        return ship.closestEnemy.get();
    return nullptr;
}

void AttackTurret::Aim(engine::GameObject& ship) {
    if (targetShipNose) {
        closestTarget = weapons::AimPointOf(ship);
        return;
    }
    closestTarget = &ship;
    missileTurretTarget = weapons::AimPointOf(ship);
}

void AttackTurret::FixedUpdate() {
    if (!closestTarget) return;
    // A missile launcher keeps the ship root in closestTarget but turns to the aim point, so both
    // handles must be set.
    engine::GameObject* point = missileSpawner ? missileTurretTarget.get() : closestTarget.get();
    if (!point) return;
    vectorToTarget = point->transform().position() - transform().position();
    const engine::Quaternion toTarget = engine::Quaternion::FromZ(std::atan2(vectorToTarget.y, vectorToTarget.x) * rad2Deg);
    // Each step covers a share of the angle still left, so the turn slows as it nears the target:
    // at rotateSpeed 5 and a step of 0.02 s that is a tenth.
    transform().SetRotation(
        engine::Quaternion::Slerp(transform().rotation(), toTarget, engine::Time::deltaTime() * rotateSpeed));
}

void AttackTurret::SortLayer() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (sprite && shipController) sprite->sortingOrder = shipController->orderInLayer + 1;
}

}  // namespace fleet
