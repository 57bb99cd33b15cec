/*
 * Fires a beam that catches an enemy fighter and hauls it to the muzzle to blow up or, if
 * advanced, drags it toward an enemy carrier and throws it. FireBeam waits, picks a target, aims
 * and calls EnableLaser; FixedUpdate then drives UpdateLaser, which stretches the line until Catch
 * swaps the fighter for its fake. The plain beam goes on through PullObject and BlowUpCatch, the
 * advanced one through ChargeAndThrow and BeamShrink. Both ways end in DisableLaser, which starts
 * FireBeam again.
 */
#include "game/combat/TractorBeam.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/ATBTarget.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/BeamRules.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/WeaponRules.h"
#include "game/state/Helper.h"

namespace fleet {
namespace {

constexpr float kPlayerPitch = 1.5f;
constexpr float kFaction1Pitch = 2.0f;
constexpr float kFaction2Pitch = 2.5f;
constexpr float kOtherPitch = 1.8f;
constexpr int kExplosionTopOffset = 3;

// The two other sides of an AI ship's side, each with its presence flag.
struct OtherSides {
    const EnemyAllyList::Fighters* fighters[2];
    const EnemyAllyList::Ships* ships[2];
    bool present[2];
};

// Position i of the three arrays must describe the same side, since the searches pair present[i]
// with the lists at i. A ship with none of the three side flags gets false and leaves `out`
// untouched.
bool OtherSidesOf(const ShipController& ship, const EnemyAllyList& lists, OtherSides& out) {
    if (ship.isFaction1)
        out = {{&lists.allFaction2Fighters, &lists.allPirateFighters},
               {&lists.allFaction2SCExcludingFighters, &lists.allPirateSCExcludingFighters},
               {lists.isFaction2Present, lists.isPiratePresent}};
    else if (ship.isFaction2)
        out = {{&lists.allFaction1Fighters, &lists.allPirateFighters},
               {&lists.allFaction1SCExcludingFighters, &lists.allPirateSCExcludingFighters},
               {lists.isFaction1Present, lists.isPiratePresent}};
    else if (ship.isPirate)
        out = {{&lists.allFaction1Fighters, &lists.allFaction2Fighters},
               {&lists.allFaction1SCExcludingFighters, &lists.allFaction2SCExcludingFighters},
               {lists.isFaction1Present, lists.isFaction2Present}};
    else
        return false;
    return true;
}

}  // namespace

// ---- waking -------------------------------------------------------------------------------------

void TractorBeam::Awake() {
    shipController = weapons::ShipAbove(transform(), weapons::kWeaponToShip);
    if (!shipController) {
        engine::Log::Error("TractorBeam: shipcontroller is null");
        return;
    }
    shipController->totalValue += kStrengthValue;
    // Kept squared because the searches compare squared distances and take no roots.
    rangeSqr = range * range;
}

void TractorBeam::Start() {
    if (!shipController) return;
    if (engine::GameObject* parent = gameObject().parentObject()) {
        attackTurret = parent->GetComponent<AttackTurret>();
        // The link goes both ways, so the turret can reach its beam as well.
        if (attackTurret) attackTurret->tractorBeam = this;
        audioSource = parent->GetComponent<engine::AudioSource>();
    }
    const ShipController& ship = *shipController;
    float pitch = ship.isFaction1 ? kFaction1Pitch : ship.isFaction2 ? kFaction2Pitch : kOtherPitch;
    // Tested after the side flags, so a player carrier gets its own pitch whatever its side.
    if (ship.isPlayerCarrier) {
        pitch = kPlayerPitch;
        ++BeamSpawner::playerBeamCount;
    }
    if (audioSource) audioSource->SetPitch(pitch);
    // The first child is the effect at the muzzle, the second the one at the beam's far end, so
    // both must exist before they are fetched.
    if (allParticles && allParticles->transform().childCount() > 1) {
        startParticle = &allParticles->transform().GetChild(0)->gameObject();
        endParticle = &allParticles->transform().GetChild(1)->gameObject();
        startParticle->transform().SetPosition(transform().position());
    }
    // EnableLaser and ReachFor write points 0 and 1, so the line needs at least two.
    if (lineRenderer && lineRenderer->positionCount() < 2) lineRenderer->SetPositionCount(2);
    Invoke("SortLayer", kSortDelaySeconds);
    StartRoutine(FireBeam());
}

void TractorBeam::SortLayer() {
    if (lineRenderer && shipController) lineRenderer->sortingOrder = shipController->orderInLayer + 1;
}

// ---- searches -----------------------------------------------------------------------------------

engine::GameObject* TractorBeam::FindClosestTarget() {
    // Infinity makes CanFire fail if the search finds nothing. Otherwise the field holds the
    // squared distance to the chosen fighter, not the plain one.
    distanceFromTarget = std::numeric_limits<float>::infinity();
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!shipController || shipController->isKilled || !lists) return nullptr;
    const ShipController& ship = *shipController;
    std::vector<const EnemyAllyList::Fighters*> sides;
    auto attacked = [&](const std::string& side) { return EnemyAllyList::Holds(lists->playerEnemiesTmp, side); };
    OtherSides others{};
    if (ship.isPlayerCarrier) {
        if (attacked(Helper::faction1) && lists->isFaction1Present) sides.push_back(&lists->allFaction1Fighters);
        if (attacked(Helper::faction2) && lists->isFaction2Present) sides.push_back(&lists->allFaction2Fighters);
        if (attacked(Helper::pirate) && lists->isPiratePresent) sides.push_back(&lists->allPirateFighters);
    } else if (OtherSidesOf(ship, *lists, others)) {
        for (int i = 0; i < 2; ++i)
            if (others.present[i]) sides.push_back(others.fighters[i]);
        // An AI ship goes for the other two sides whenever they are present, but for the player's
        // fighters only if its own tag is among playerEnemies.
        if (EnemyAllyList::Holds(lists->playerEnemies, ship.tag())) sides.push_back(&lists->allPlayerFighters);
    }
    const engine::Vector3 from = transform().position();
    engine::GameObject* best = nullptr;
    for (const EnemyAllyList::Fighters* fighters : sides)
        for (const auto& fighter : *fighters) {
            if (!fighter || !fighter->gameObject().activeInHierarchy()) continue;
            const float sqr = (fighter->position() - from).sqrMagnitude();
            // Fighters nearer than the minimum are passed over, and on equal distances the first
            // one found stays. Range isn't tested here: the nearest fighter may lie beyond it, and
            // CanFire then refuses the shot.
            if (sqr < kMinTargetSqr || sqr >= distanceFromTarget) continue;
            best = &fighter->gameObject();
            distanceFromTarget = sqr;
        }
    return best;
}

engine::GameObject* TractorBeam::FindClosestEnemyCarrier() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!shipController || !lists) return nullptr;
    const ShipController& ship = *shipController;
    auto attacked = [&](const std::string& side) { return EnemyAllyList::Holds(lists->playerEnemiesTmp, side); };
    // A preferred enemy whose tag is in playerEnemiesTmp wins outright, without any comparison of
    // distances.
    if (ship.preferredEnemy && attacked(ship.preferredEnemy->tag())) return ship.preferredEnemy.get();
    if (ship.isKilled) return nullptr;
    std::vector<const EnemyAllyList::Ships*> sides;
    OtherSides others{};
    if (ship.isPlayerCarrier) {
        if (attacked(Helper::faction1) && lists->isFaction1Present) sides.push_back(&lists->allFaction1SCExcludingFighters);
        if (attacked(Helper::faction2) && lists->isFaction2Present) sides.push_back(&lists->allFaction2SCExcludingFighters);
        if (attacked(Helper::pirate) && lists->isPiratePresent) sides.push_back(&lists->allPirateSCExcludingFighters);
    } else if (OtherSidesOf(ship, *lists, others)) {
        for (int i = 0; i < 2; ++i)
            if (others.present[i]) sides.push_back(others.ships[i]);
        if (EnemyAllyList::Holds(lists->playerEnemies, ship.tag())) sides.push_back(&lists->allPlayerSCExcludingFighters);
    }
    // Measured from the caught fighter's fake, not the muzzle, so the throw goes to the carrier
    // nearest the catch. Catch must therefore set fakeFighterTransform before it calls this.
    const engine::Vector3 from = fakeFighterTransform ? fakeFighterTransform->position() : transform().position();
    engine::GameObject* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const EnemyAllyList::Ships* ships : sides)
        for (const auto& target : *ships) {
            if (!target || !target->gameObject().activeInHierarchy()) continue;
            const float sqr = (target->transform().position() - from).sqrMagnitude();
            if (sqr >= bestSqr) continue;
            best = &target->gameObject();
            bestSqr = sqr;
        }
    return best;
}

// ---- firing -------------------------------------------------------------------------------------

bool TractorBeam::TargetUsable() const { return closestTarget && closestTarget->activeInHierarchy(); }

bool TractorBeam::CanFire() const {
    const ShipController& ship = *shipController;
    const ShipStats* stats = ship.shipStats.get();
    // The energy pool and the module reserve count together: 30 plus 25 pays for a shot of 50. The
    // distance is squared on both sides: with a range of 100, a fighter 99 away gives 9801 against
    // 10000 and passes, while one at exactly 100 does not.
    return stats && stats->energyShip + stats->additionalEnergy >= static_cast<float>(energyPerShot) &&
           distanceFromTarget < static_cast<float>(rangeSqr) && !ship.isKilled;
}

// Loops until one shot is fired and then ends. While the beam is lit no search runs, and
// DisableLaser starts the routine anew.
engine::Routine TractorBeam::FireBeam() {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(minRechargeTime, maxRechargeTime));
        closestTarget = FindClosestTarget();
        if (!closestTarget) continue;
        fighterController = closestTarget->GetComponent<ShipController>();
        // With the attack off, the target is dropped after an extra pause, and a full recharge
        // wait and a new search follow.
        if (!shipController->isAttackOn) {
            co_await wait3;
            continue;
        }
        // A fighter that goes while the turret turns toward it ends the wait.
        while (TargetUsable() &&
               !weapons::AimTestPasses(transform(), closestTarget->transform().position(), kLightAimThreshold))
            co_await engine::NextFrame{};
        // The wait above ends either with the aim reached or with the target gone, so the target
        // is tested again. Energy is tested only now, as it may have been spent during the turn.
        if (!TargetUsable() || !CanFire()) continue;
        EnableLaser();
        co_return;
    }
}

void TractorBeam::EnableLaser() {
    const engine::Vector3 muzzle = transform().position();
    if (lineRenderer) {
        // Both ends start at the muzzle, so the beam has no length until ReachFor stretches it.
        lineRenderer->SetPosition(0, muzzle);
        lineRenderer->SetPosition(1, muzzle);
    }
    isLaserEnabled = true;
    if (audioSource) {
        audioSource->SetClip(audioClip);
        audioSource->Play();
    }
    // Paid when the beam lights up, so a beam that never reaches its fighter costs as much as one
    // that does.
    if (shipController->shipStats) shipController->shipStats->ChangeEnergy("", -static_cast<float>(energyPerShot));
    isMovingBeamTowardTarget = true;
    if (lineRenderer) lineRenderer->SetEnabled(true);
    if (allParticles) allParticles->SetActive(true);
}

// ---- while lit ----------------------------------------------------------------------------------

void TractorBeam::FixedUpdate() {
    if (!isLaserEnabled || !shipController) return;
    if (shipController->isAttackOn && closestTarget && !shipController->isKilled) UpdateLaser(engine::Time::deltaTime());
    else if (shipController->isKilled) DisableLaser();
}

void TractorBeam::UpdateLaser(float dt) {
    if (lineRenderer) {
        // Takes the line's end as the previous step left it, since the line is moved further down.
        if (endParticle) endParticle->transform().SetPosition(lineRenderer->GetPosition(1));
        lineRenderer->SetPosition(0, transform().position());
    }
    // Catch clears isMovingBeamTowardTarget, so from then on this branch is skipped and the plain
    // beam goes on to the pull below.
    if (closestTarget && isMovingBeamTowardTarget &&
        weapons::AimTestPasses(transform(), closestTarget->transform().position(), kHoldAimThreshold)) {
        // The fighter may be killed by something else before the beam arrives; there is then
        // nothing left to catch.
        if (fighterController && fighterController->isKilled) DisableLaser();
        else ReachFor(dt);
        return;
    }
    // An advanced beam's throw moves its catch; one that lost its aim before the catch waits for it.
    if (isAdvancedTractorBeam) return;
    if (isTargetGrabbed) PullObject(dt);
    else DisableLaser();
}

void TractorBeam::ReachFor(float dt) {
    if (!lineRenderer) return;
    const engine::Vector3 fighterAt = closestTarget->transform().position();
    const engine::Vector3 end = engine::Vector3::MoveTowards(lineRenderer->GetPosition(1), fighterAt, speed * dt);
    lineRenderer->SetPosition(1, end);
    // The equality relies on MoveTowards returning the target itself once the step covers the gap:
    // at speed 50 and dt 0.02 the step is 1, so with 0.4 left the end lands on the fighter and it
    // is caught in this step.
    if (end == fighterAt) Catch();
}

// The fighter vanishes without explosion or loot and its fake takes its place.
void TractorBeam::Catch() {
    engine::GameObject* fake = fighterController ? fighterController->fakeFighter.get() : nullptr;
    if (!fake) {
        engine::Log::Error("TractorBeam: the caught fighter " + closestTarget->name() + " has no fake");
        DisableLaser();
        return;
    }
    fakeFighterTransform = &fake->transform();
    // The pose is copied before the fighter is killed, so the fake appears exactly where it was.
    fake->transform().SetPosition(closestTarget->transform().position());
    fake->transform().SetRotation(closestTarget->transform().rotation());
    // Must be set before Killed, which would otherwise run without knowing that this death has no
    // explosion.
    fighterController->deathWithoutExplosion = true;
    fighterController->Killed();
    isMovingBeamTowardTarget = false;
    isTargetGrabbed = true;
    ATBTarget = fake->GetComponent<fleet::ATBTarget>();
    if (isAdvancedTractorBeam) {
        closestEnemyCarrier = FindClosestEnemyCarrier();
        grabbedObjestRB = fake->GetComponent<engine::Rigidbody2D>();
        // An advanced beam puts its own ship on the fake, while a plain one clears the field, so
        // no ship of an earlier catch stays there.
        if (ATBTarget) ATBTarget->ATBShipController = shipController;
        throwRoutine = StartRoutine(ChargeAndThrow());
    } else if (ATBTarget) {
        ATBTarget->ATBShipController.reset();
    }
    // Shown last, once it is placed and linked.
    fake->SetActive(true);
}

// Draws the line's end and the fake together toward the muzzle, and returns true once they arrive
// and BlowUpCatch has run. The plain beam calls it from UpdateLaser, the advanced one from
// ChargeAndThrow when it has no carrier to throw at.
bool TractorBeam::PullObject(float dt) {
    if (!lineRenderer || !fakeFighterTransform) return false;
    const engine::Vector3 muzzle = transform().position();
    const engine::Vector3 end =
        engine::Vector3::MoveTowards(lineRenderer->GetPosition(1), muzzle, speed * kPullSpeedFactor * dt);
    lineRenderer->SetPosition(1, end);
    fakeFighterTransform->SetPosition(end);
    if (end != muzzle) return false;
    BlowUpCatch();
    return true;
}

void TractorBeam::BlowUpCatch() {
    isTargetGrabbed = false;
    if (fighterController) fighterController->disableRotation = false;
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    // With no pool, no explosion template or no pooled object, the effect is left out, but the
    // fake is still hidden and the beam still ends.
    engine::GameObject* effect = pool && bigExplosion ? pool->GetPooledObject(bigExplosion->name()) : nullptr;
    if (effect) {
        effect->transform().SetPosition(transform().position());
        const float factor = engine::Random::Range(kMinExplosionScale, kMaxExplosionScale);
        effect->transform().SetLocalScale(effect->transform().localScale() * factor);
        beams::StepDownOrders(*effect, shipController->orderInLayer + kExplosionTopOffset);
        effect->SetActive(true);
    }
    fakeFighterTransform->gameObject().SetActive(false);
    DisableLaser();
}

// Drags the catch toward the carrier for kChargeSeconds, a step per frame, then hands it to its
// ATBTarget with the last direction and lets the beam shrink.
engine::Routine TractorBeam::ChargeAndThrow() {
    if (ATBTarget && ATBTarget->fireNSmoke) ATBTarget->fireNSmoke->SetActive(true);
    float clock = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        clock += dt;
        // Tested each frame, since the carrier may be missing from the start or go during the
        // charge. The catch is then pulled in and blown up as by a plain beam.
        if (!closestEnemyCarrier) {
            if (PullObject(dt)) co_return;
            continue;
        }
        if (clock < kChargeSeconds) {
            const engine::Vector3 to = closestEnemyCarrier->transform().position() - fakeFighterTransform->position();
            // Normalized, so the drag runs at the same speed however far the carrier is, and taken
            // anew each frame to follow a moving one.
            direction = engine::Vector2{to.x, to.y}.normalized();
            const engine::Vector3 at = fakeFighterTransform->position();
            const engine::Vector2 step = direction * speed * kDragSpeedFactor * dt;
            // Only x and y move; the fake keeps its depth.
            const engine::Vector3 moved{at.x + step.x, at.y + step.y, at.z};
            if (grabbedObjestRB) grabbedObjestRB->MovePosition({moved.x, moved.y});
            if (lineRenderer) lineRenderer->SetPosition(1, {moved.x, moved.y, 0.0f});
            continue;
        }
        if (allParticles) allParticles->SetActive(false);
        if (ATBTarget) ATBTarget->SetDirection(direction);
        // A routine of its own, so that the DisableLaser at its end stops throwRoutine and not the
        // shrink itself.
        StartRoutine(BeamShrink());
        co_return;
    }
}

// DisableLaser waits for the shrink, so the next recharge begins only when the line has closed.
engine::Routine TractorBeam::BeamShrink() {
    co_await beams::LerpWidth(lineRenderer, 1.0f, 0.0f, kShrinkSeconds);
    DisableLaser();
}

// Puts the beam out and begins the next cycle. FireBeam ended when it lit the beam, so without the
// restart here the weapon would never fire again.
void TractorBeam::DisableLaser() {
    isLaserEnabled = false;
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (audioSource) audioSource->Stop();
    if (allParticles) allParticles->SetActive(false);
    if (isAdvancedTractorBeam && throwRoutine) {
        // BeamShrink leaves the line at zero width, and the next beam would be invisible without
        // this.
        if (lineRenderer) lineRenderer->widthMultiplier = 1.0f;
        // Ends a charge still under way, as when the ship is killed in the middle of it.
        StopRoutine(throwRoutine);
    }
    StartRoutine(FireBeam());
}

}  // namespace fleet
