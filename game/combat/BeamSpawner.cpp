/*
 * Drives one beam weapon, either an attack beam on an AttackTurret or a defence beam that shoots
 * at missiles. Awake finds the ship, look, role and mask, and Start launches FireBeam, the endless
 * cycle of recharging, waiting for a target, aiming and lighting. EnableLaser deals an attack
 * beam's damage once per shot, while a defence beam wears its missile down in ticks from Update.
 * As long as the beam is lit, Update casts the ray anew, redraws the line and darkens the beam
 * when aim or contact is lost. The two sides share closestTarget, hitCollider and isLaserEnabled.
 */
#include "game/combat/BeamSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/BeamRules.h"
#include "game/combat/DefenceTurret.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/Missile.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/WeaponRules.h"

namespace fleet {

// The count is static and outlives single beams, so it is put back to zero through the engine's
// reset hook.
static engine::ResetHook resetBeamSpawnerStatics([] { BeamSpawner::playerBeamCount = 0; });

namespace {

constexpr float kShieldBeamWeight = 11.0f;
constexpr float kHullBeamWeight = 10.0f;

}  // namespace

float BeamSpawner::StrengthValue(float hullDamage, std::int32_t shieldDamage, std::int32_t range,
                                 std::int32_t energyPerShot, float minRechargeTime, float maxRechargeTime) {
    // With range 20, energy 5 and recharge times 2 and 4, reach is 15 and avg is 3. Hull damage 10
    // with shield damage 20 gives (15 - 3 + 15) * 11 = 297; without shield damage it gives (10 +
    // 15 - 3) * 10 = 220.
    const float avg = (minRechargeTime + maxRechargeTime) * 0.5f;
    const float reach = static_cast<float>(range - energyPerShot);
    if (shieldDamage >= 1)
        return (reach - avg + (hullDamage + static_cast<float>(shieldDamage)) * 0.5f) * kShieldBeamWeight;
    return (hullDamage + reach - avg) * kHullBeamWeight;
}

// ---- waking -------------------------------------------------------------------------------------

void BeamSpawner::Awake() {
    shipController = weapons::ShipAbove(transform(), weapons::kWeaponToShip);
    if (!shipController) {
        engine::Log::Error("BeamSpawner: no ShipController four levels above " + gameObject().Path());
        return;
    }
    // ReadMask chooses the side by this tag, so it must be set before TakeRole runs.
    thisShipTag = shipController->tag();
    ChooseLook();
    shipController->totalValue +=
        StrengthValue(hullDamage, shieldDamage, range, energyPerShot, minRechargeTime, maxRechargeTime);
    // Relies on ChooseLook having picked allParticles. The order of the children matters: the
    // first is the start effect, the second the end effect, and the first child of the end effect
    // is the shield effect.
    if (allParticles && allParticles->transform().childCount() > 1) {
        startParticle = &allParticles->transform().GetChild(0)->gameObject();
        endParticle = &allParticles->transform().GetChild(1)->gameObject();
        if (endParticle->transform().childCount() > 0) {
            shieldParticle = &endParticle->transform().GetChild(0)->gameObject();
            shieldParticleRend = shieldParticle->GetComponent<engine::ParticleSystem>();
        }
    }
    // Update reads point 0 and UpdateLaser reads point 1, so the line needs both before the first
    // shot.
    if (lineRenderer && lineRenderer->positionCount() < 2) lineRenderer->SetPositionCount(2);
    TakeRole();
    Invoke("SortLayer", kSortDelaySeconds);
}

// A player carrier and a pirate take the player's look; faction ships their faction's.
void BeamSpawner::ChooseLook() {
    const ShipController& ship = *shipController;
    engine::Asset<engine::Material> material;
    if (ship.isPlayerCarrier) {
        allParticles = playerParticles;
        material = materialPlayer;
        isPlayerShip = true;
        // Counted before the role is known, so attack and defence beams of a player carrier both
        // add to it.
        ++playerBeamCount;
    } else if (ship.isEnemyCarrier || ship.isEnemyFreighter || ship.isStation) {
        if (ship.isFaction1) {
            allParticles = enemy1Particles;
            material = materialEnemy1;
        } else if (ship.isFaction2) {
            allParticles = enemy2Particles;
            material = materialEnemy2;
        } else if (ship.isPirate) {
            allParticles = playerParticles;
            material = materialPlayer;
        }
    }
    // A ship that matches none of the kinds above leaves the material empty, and the line keeps
    // the one it has.
    if (lineRenderer && material) lineRenderer->material = material;
}

void BeamSpawner::TakeRole() {
    engine::GameObject* parent = gameObject().parentObject();
    auto* turret = parent ? parent->GetComponent<AttackTurret>() : nullptr;
    // An AttackTurret on the parent is what makes this an attack beam; any other parent makes it a
    // defence beam.
    isAttackTurret = turret != nullptr;
    if (isAttackTurret) {
        if (shipController->isPlayerCarrier) {
            attackTurret = turret;
            // The turret reads its range from this link once, in its Start, so the link has to be
            // in place by then. Attack beams on other ships take the ship's closest enemy and need
            // no link.
            turret->beamSpawner = this;
        }
        audioSource = parent->GetComponent<engine::AudioSource>();
        if (audioSource) audioSource->SetPitch(shipController->isPlayerCarrier ? kPlayerPitch : kOtherPitch);
    }
    ReadMask();
}

void BeamSpawner::ReadMask() {
    // If the lists do not exist yet the old mask stays; FireBeam calls this again in each round,
    // so changed sides count from the next shot.
    if (const EnemyAllyList* lists = EnemyAllyList::instance.get())
        targetShipLayer = beams::SideMask(*lists, thisShipTag, isAttackTurret);
}

void BeamSpawner::Start() {
    if (!shipController) return;
    if (audioSource) audioSource->SetClip(audioClip);
    if (!isAttackTurret) {
        engine::GameObject* parent = gameObject().parentObject();
        defenceTurret = parent ? parent->GetComponent<DefenceTurret>() : nullptr;
    }
    StartRoutine(FireBeam());
}

void BeamSpawner::SortLayer() {
    if (!lineRenderer || !shipController) return;
    // An attack beam is drawn just above its ship and a defence beam just below: for a ship at
    // order 10 that means 11 or 9.
    lineRenderer->sortingOrder = shipController->orderInLayer + (isAttackTurret ? 1 : -1);
}

// ---- firing -------------------------------------------------------------------------------------

engine::GameObject* BeamSpawner::TargetSource() const {
    if (!isAttackTurret) return defenceTurret ? defenceTurret->closestTarget.get() : nullptr;
    if (shipController->isPlayerCarrier) return attackTurret ? attackTurret->closestTarget.get() : nullptr;
    return shipController->closestEnemy.get();
}

bool BeamSpawner::ToggleOn() const { return isAttackTurret ? shipController->isAttackOn : shipController->isDefenceOn; }

bool BeamSpawner::TargetUsable() const { return closestTarget && closestTarget->activeInHierarchy(); }

bool BeamSpawner::CanFire() const {
    const ShipController& ship = *shipController;
    // Energy equal to the cost is enough to fire, but a target exactly at the range is not hit.
    const ShipStats* stats = ship.shipStats.get();
    if (!stats || stats->energyShip < static_cast<float>(energyPerShot) || ship.isKilled) return false;
    if (!isAttackTurret) return defenceTurret && defenceTurret->distanceFromMissile < static_cast<float>(range);
    // On a player carrier the turret has already chosen by range, so only other ships are measured
    // here.
    return ship.isPlayerCarrier || ship.distanceFromEnemy < static_cast<float>(range);
}

engine::Routine BeamSpawner::FireBeam() {
    while (true) {
        DisableLaser();
        co_await engine::WaitForSeconds(engine::Random::Range(minRechargeTime, maxRechargeTime) - beamDisabledBeforeTime);

        beamDisabledBeforeTime = 0.0f;
        ReadMask();
        // With no target kept from the last round the charged beam looks once a frame and goes on
        // as soon as one appears. With one kept it reads the source straight away, and an empty
        // source sends it back to recharging.
        if (!closestTarget)
            while (!TargetSource()) co_await engine::NextFrame{};
        closestTarget = TargetSource();
        if (!closestTarget) continue;
        if (!ToggleOn()) {
            co_await wait3;
            continue;
        }
        if (!isAttackTurret) targetMissileScript = closestTarget->GetComponent<Missile>();
        // Attack and defence beams have their own aim limits for lighting up; UpdateLaser uses a
        // third one for staying lit.
        const float threshold = isAttackTurret ? kLightAimThreshold : kDefenceLightAimThreshold;
        // A target that goes while the turret turns toward it ends the wait.
        while (TargetUsable() && !weapons::AimTestPasses(transform(), closestTarget->transform().position(), threshold))
            co_await engine::NextFrame{};
        // Checked after the aiming wait, which can last many frames: the target may have gone, the
        // energy been spent or the ship been killed.
        if (!TargetUsable() || !CanFire()) continue;
        // Drawn before EnableLaser, which splits this time between widening and narrowing the
        // line.
        waitBeforDisabling = engine::Random::Range(kMinLitSeconds, kMaxLitSeconds);
        EnableLaser();
        co_await engine::WaitForSeconds(waitBeforDisabling);
    }
}

// A kept collider whose ship has gone or has left the sides this beam hits is no target.
bool BeamSpawner::KeptColliderUsable() const {
    if (!hitCollider || !hitCollider->gameObject().activeInHierarchy()) return false;
    // The mask holds one bit per layer: a collider on layer 9 passes if the bit worth 512 is set.
    return (targetShipLayer & (1 << hitCollider->gameObject().layer())) != 0;
}

void BeamSpawner::CastRay() {
    if (!closestTarget) {
        // Both results are cleared, so callers that test hitCollider see a miss and not the last
        // hit.
        hit = {};
        hitCollider.reset();
        return;
    }
    hit = beams::CastToward(transform(), closestTarget->transform().position(), targetShipLayer, direction);
    hitCollider = hit.collider;
}

void BeamSpawner::EnableLaser() {
    if (temp == 0) {
        temp = 1;
        CastRay();
        if (!hitCollider) return;
    } else if (!KeptColliderUsable()) {
        CastRay();
    }
    isLaserEnabled = true;
    // Damage goes before the energy cost, because its result decides whether the shot is paid for
    // and shown.
    if (isAttackTurret && hitCollider && !DamageHitShip()) return;
    if (shipController->shipStats) shipController->shipStats->ChangeEnergy("", -static_cast<float>(energyPerShot));
    // DisableLaser leaves the width animation running, so a beam that went dark early may still
    // have one; two at once would both write the line's width.
    if (widthRoutine) StopRoutine(widthRoutine);
    widthRoutine = StartRoutine(BeamExpand(waitBeforDisabling * 0.5f));
    if (lineRenderer) lineRenderer->SetEnabled(true);
    if (allParticles) allParticles->SetActive(true);
}

// False when the hit ship's shield or hull is already empty: the beam stays unpaid and unseen.
bool BeamSpawner::DamageHitShip() {
    // The damage below is dealt once per shot, not per frame. A shield hit takes shield points
    // only and any other hit takes hull points only.
    enemyShipController = beams::ShipOf(*hitCollider);
    enemyShipStats = enemyShipController ? enemyShipController->shipStats.get() : nullptr;
    if (!enemyShipStats) {
        engine::Log::Error("BeamSpawner: no ship stats behind " + hitCollider->gameObject().Path());
        return false;
    }
    if (hitCollider->gameObject().CompareTag("Shield")) {
        if (enemyShipStats->shieldShip <= 0.0f) return false;
        enemyShipStats->ChangeShield(thisShipTag, -static_cast<float>(shieldDamage));
    } else {
        if (enemyShipStats->hullShip < 1) return false;
        // The fraction is dropped, not rounded, so a damage of 7.8 takes 7 from the hull.
        enemyShipStats->ChangeHull(thisShipTag, -static_cast<std::int32_t>(std::trunc(hullDamage)));
    }
    if (audioSource) audioSource->Play();
    return true;
}

engine::Routine BeamSpawner::BeamExpand(float duration) {
    // Each half takes `duration`, so a beam lit for 2 s widens for 1 s and narrows for 1 s.
    co_await beams::LerpWidth(lineRenderer, 0.0f, 1.0f, duration);
    co_await beams::LerpWidth(lineRenderer, 1.0f, 0.0f, duration);
}

// ---- while lit ----------------------------------------------------------------------------------

void BeamSpawner::Update() {
    if (!shipController) return;
    const ShipController& ship = *shipController;
    // Runs ahead of the position check below, because UpdateLaser moves the line's first point to
    // the weapon; otherwise a beam on a moving ship would go dark each frame.
    if (isLaserEnabled) {
        const bool updated = isAttackTurret ? ship.isAttackOn && closestTarget
                                            : ship.isDefenceOn && closestTarget && !ship.isKilled;
        // With the toggle off or the target gone on a living ship neither branch runs, and the
        // line stays as last drawn until the ship moves or FireBeam starts its next round.
        if (updated) UpdateLaser();
        else if (ship.isKilled) DisableLaser();
    }
    // A beam no longer updated goes dark as soon as its ship moves.
    if (LineShown() && lineRenderer->GetPosition(0) != transform().position()) DisableLaser();
}

bool BeamSpawner::LineShown() const { return lineRenderer && lineRenderer->enabled(); }

void BeamSpawner::UpdateLaser() {
    if (!isAttackTurret) DefenceTick();
    if (startParticle) startParticle->transform().SetPosition(transform().position());
    // Uses the end point drawn in the last update, so the end effect trails the new ray by one
    // frame.
    if (endParticle && lineRenderer) endParticle->transform().SetPosition(lineRenderer->GetPosition(1));
    // Kept from before the new cast, so UpdateLineRenderer can tell whether the beam has moved to
    // another collider.
    tempHitCollider = hitCollider;
    CastRay();
    if (closestTarget && hitCollider &&
        weapons::AimTestPasses(transform(), closestTarget->transform().position(), kStayLitAimThreshold))
        UpdateLineRenderer();
    else
        DisableLaser();
}

// At most one tick per frame.
void BeamSpawner::DefenceTick() {
    timeDefBeam += engine::Time::deltaTime();
    // The limit rises by one tick at a time while the clock runs on, so time beyond a tick counts
    // toward the next.
    if (timeDefBeam <= everyTenCentisecond) return;
    if (targetMissileScript) {
        // Each tick takes the full hull damage: a missile with 25 hull hit for 10 goes to 15, 5
        // and -5 and is intercepted on the third tick.
        targetMissileScript->missileHull -= hullDamage;
        if (targetMissileScript->missileHull <= 0.0f) targetMissileScript->Intercepted();
    }
    everyTenCentisecond += kDefenceTickSeconds;
}

void BeamSpawner::UpdateLineRenderer() {
    if (lineRenderer) {
        lineRenderer->SetPosition(0, transform().position());
        lineRenderer->SetPosition(1, {hit.point.x, hit.point.y, 0.0f});
    }
    // While the beam rests on one shield whose sprite is known, the component look-ups are
    // skipped. Defence beams never show the shield effect.
    if (isAttackTurret && (hitCollider != tempHitCollider || !tempSR)) ShowShieldHit();
}

void BeamSpawner::ShowShieldHit() {
    if (!hitCollider->gameObject().CompareTag("Shield")) {
        if (shieldParticle) shieldParticle->SetActive(false);
        return;
    }
    engine::GameObject& object = hitCollider->gameObject();
    tempSR = object.GetComponent<engine::SpriteRenderer>();
    // The shield's sprite may sit on the parent of the collider's object, so that is tried second.
    if (!tempSR && object.parentObject()) tempSR = object.parentObject()->GetComponent<engine::SpriteRenderer>();
    // One order above the shield's sprite keeps the effect visible on top of it: 13 for a sprite
    // at 12.
    if (tempSR && shieldParticleRend) shieldParticleRend->sortingOrder = tempSR->sortingOrder + 1;
    if (shieldParticle) shieldParticle->SetActive(true);
}

// Called at the start of each firing round, also when the beam is already dark, and from Update
// when a lit beam has to end early.
void BeamSpawner::DisableLaser() {
    isLaserEnabled = false;
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (isAttackTurret) {
        if (audioSource) audioSource->Stop();
    } else {
        beamDisabledBeforeTime = waitBeforDisabling - timeDefBeam;
        // Clock and limit go back together, so the next shot's first damage tick comes only after
        // a full interval.
        timeDefBeam = 0.0f;
        everyTenCentisecond = kDefenceTickSeconds;
    }
    if (allParticles) allParticles->SetActive(false);
}

}  // namespace fleet
