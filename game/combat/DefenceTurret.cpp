/*
 * Turns the turret toward the missile its search has chosen. Start finds the ship, takes the reach
 * from the weapon and the missile list from the ship's tag, then starts the search routine. That
 * routine writes closestTarget, and each physics step reads it to decide between turning to the
 * missile, turning back to rest and holding still. Without a ship above it the turret starts no
 * search and never turns.
 */
#include "game/combat/DefenceTurret.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectileSpawner.h"
#include "game/combat/ShipController.h"
#include "game/combat/WeaponRules.h"
#include "game/state/Helper.h"

namespace fleet {
namespace {

// The lower ship layer of each side, as a mask.
constexpr std::int32_t kPlayerShipLayerMask = 1 << 3;
constexpr std::int32_t kFaction1ShipLayerMask = 1 << 9;
constexpr std::int32_t kFaction2ShipLayerMask = 1 << 11;
constexpr std::int32_t kPirateShipLayerMask = 1 << 13;
constexpr int kStationSortOffset = 2;
constexpr int kShipSortOffset = -2;

}  // namespace

void DefenceTurret::Start() {
    // Infinity fails the range test until a first missile has been measured.
    distanceFromMissile = std::numeric_limits<float>::infinity();
    shipController = weapons::ShipAbove(transform(), weapons::kTurretToShip);
    if (!shipController) {
        engine::Log::Error("DefenceTurret: no ShipController three levels above " + gameObject().Path());
        return;
    }
    thisShipTag = shipController->tag();
    if (!shipController->isStation) TakeRestHeading();
    if (transform().childCount() > 0) firePoint = &transform().GetChild(0)->gameObject();
    TakeReach();
    TakeSideList();
    StartRoutine(GetMissileInView());
    Invoke("SortLayer", kSortDelaySeconds);
}

// A slot on the ship's centre line rests facing forward.
void DefenceTurret::TakeRestHeading() {
    const float slotY = transform().parent() ? transform().parent()->localPosition().y : 0.0f;
    // A slot at y = 1.5 rests at +90 degrees, one at -1.5 at -90, so side turrets face outward.
    const float degrees = slotY > 0.0f ? kRestDegrees : slotY < 0.0f ? -kRestDegrees : 0.0f;
    defaultRotation = engine::Quaternion::FromZ(degrees);
    transform().SetLocalRotation(defaultRotation);
}

void DefenceTurret::TakeReach() {
    if (!firePoint) return;
    if (auto* gun = firePoint->GetComponent<ProjectileSpawner>()) {
        // The turret starts turning 5 units before the weapon can reach: a range of 40 gives a
        // reach of 45.
        if (gun->projectileScript) range = gun->projectileScript->range + kReachBeyondRange;
    } else if (auto* beam = firePoint->GetComponent<BeamSpawner>()) {
        range = static_cast<float>(beam->range) + kReachBeyondRange;
    }
}

void DefenceTurret::TakeSideList() {
    if (thisShipTag == Helper::player) {
        // A pointer to the member, not a copy of the list, so missiles added later are found by
        // the next search. A tag that matches no side leaves it null, and the search then finds
        // nothing.
        allMissilesToTarget = &EnemyAllyList::allMissilesToTargetPlayer;
        thisShipLayer = kPlayerShipLayerMask;
    } else if (thisShipTag == Helper::faction1) {
        allMissilesToTarget = &EnemyAllyList::allMissilesToTargetF1;
        thisShipLayer = kFaction1ShipLayerMask;
    } else if (thisShipTag == Helper::faction2) {
        allMissilesToTarget = &EnemyAllyList::allMissilesToTargetF2;
        thisShipLayer = kFaction2ShipLayerMask;
    } else if (thisShipTag == Helper::pirate) {
        allMissilesToTarget = &EnemyAllyList::allMissilesToTargetPirate;
        thisShipLayer = kPirateShipLayerMask;
    }
}

engine::Routine DefenceTurret::GetMissileInView() {
    while (true) {
        co_await engine::WaitForSeconds(kSearchSeconds);
        closestTarget = FindClosestMissile();
        if (closestTarget)
            distanceFromMissile = engine::Vector3::Distance(transform().position(), closestTarget->transform().position());
    }
}

engine::GameObject* DefenceTurret::FindClosestMissile() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists || !allMissilesToTarget) return nullptr;
    const engine::Vector3 here = transform().position();
    engine::GameObject* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& missile : lists->*allMissilesToTarget) {
        // The lists keep pooled missiles that are not in flight, so inactive ones must be passed
        // over.
        if (!missile || !missile->activeInHierarchy()) continue;
        const float distanceSqr = (missile->transform().position() - here).sqrMagnitude();
        // Both sides are squared, which saves a root per missile; 150 squared units is about 12.2
        // units.
        if (distanceSqr < best && distanceSqr > kMinDistanceSqr) {
            best = distanceSqr;
            closest = missile.get();
        }
    }
    return closest;
}

void DefenceTurret::FixedUpdate() {
    if (!closestTarget || !shipController) return;
    // The share of the remaining angle covered in one step: a rotateSpeed of 5 and a step of 0.02
    // s give 0.1, so the turn slows as it nears its goal.
    const float factor = engine::Time::deltaTime() * rotateSpeed;
    const engine::Vector3 missileAt = closestTarget->transform().position();
    if (!shipController->isStation && firePoint) {
        const engine::Vector3 from = firePoint->transform().position();
        hit2 = engine::Physics2D::Linecast({from.x, from.y}, {missileAt.x, missileAt.y}, thisShipLayer);
        // The rest heading is local to the slot, so this turn is made in local rotation and
        // follows the ship; the aiming below uses world rotation.
        if (hit2) {
            transform().SetLocalRotation(engine::Quaternion::Slerp(transform().localRotation(), defaultRotation, factor));
            return;
        }
    }
    distanceFromMissile = engine::Vector3::Distance(transform().position(), missileAt);
    if (distanceFromMissile >= range) return;
    // Reach is measured to the missile itself, but the heading goes to its aim point, which may be
    // another object.
    vectorToTarget = weapons::AimPointOf(*closestTarget)->transform().position() - transform().position();
    // Zero degrees points along +x: a target straight above, at (0, 5), gives 90.
    angle = std::atan2(vectorToTarget.y, vectorToTarget.x) * engine::Mathf::Rad2Deg;
    quat = engine::Quaternion::FromZ(angle);
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), quat, factor));
}

void DefenceTurret::SortLayer() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite || !shipController) return;
    // With a ship order of 10 the turret draws at 12 on a station, above the hull, and at 8 on
    // other ships, below it.
    sprite->sortingOrder = shipController->orderInLayer + (shipController->isStation ? kStationSortOffset : kShipSortOffset);
}

}  // namespace fleet
