/*
 * Drives one gun through an endless cycle of recharging, aiming and firing. Awake finds the ship,
 * settles the gun's role and shot template, and adds the gun's worth to the ship's totalValue;
 * OnEnable starts the cycle only if a ship and shot data are there. FireProjectile then picks a
 * target through TargetSource, checks aim, energy and the ship's switches, and hands each shot to
 * InstantiateProjectile. Shots come from ObjectPool2 by the template's name, so a template the
 * pool can't supply fires nothing.
 */
#include "game/combat/ProjectileSpawner.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/DefenceTurret.h"
#include "game/combat/ObjectPool2.h"
#include "game/combat/Projectile.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/TurretSpawner.h"
#include "game/combat/WeaponRules.h"

namespace fleet {

// Awake only ever adds to this static count, so it needs a reset to start again from zero.
static engine::ResetHook resetProjectileSpawnerStatics([] { ProjectileSpawner::playerLaserCount = 0; });

namespace {

constexpr float kEnergyWeight = 16.0f;
constexpr float kEnergyDamageWeight = 10.0f;
constexpr float kBaseShotWeight = 7.0f;
constexpr float kFiresWeight = 2.5f;
constexpr float kDamageWeight = 15.0f;
constexpr float kDefenceFiresBase = 12.0f;
constexpr float kDefenceDamageWeight = 5.0f;
constexpr float kRangeDivisor = 5.0f;

}  // namespace

// Take range 60, recharge 1 to 2, energyPerShot 4 and one fire: base is 60 / 5 - (1.5 + 4) = 6.5.
// An attack shot with hull damage 6 and shield damage 10 is then worth (7 + 2.5) * (6.5 + 15 * 8)
// = 1201.75, and a defence shot with hull damage 2 is worth (1 + 12) * (6.5 + 5 * 2) = 214.5.
float ProjectileSpawner::StrengthValue(const ProjectileData& data, float range, bool isAttack) {
    const float avg = (data.minRechargeTime + data.maxRechargeTime) * 0.5f;
    // Integer division rounds down: 3 and 6 fires count as 4. The mean of hull and shield damage
    // below is cut the same way.
    const int fires = (data.minNumberOfFires + data.maxNumberOfFires) / 2;
    const float base = range / kRangeDivisor - (avg + static_cast<float>(data.energyPerShot));
    if (!isAttack)
        return (static_cast<float>(fires) + kDefenceFiresBase) *
               (base + kDefenceDamageWeight * static_cast<float>(data.hullDamage));
    // Energy damage is tested first, so a shot that also has shield damage is valued by its energy
    // damage alone.
    if (data.energyDamage >= 1) return kEnergyWeight * (base + kEnergyDamageWeight * static_cast<float>(data.energyDamage));
    if (data.shieldDamage >= 1)
        return (kBaseShotWeight + kFiresWeight * static_cast<float>(fires)) *
               (base + kDamageWeight * static_cast<float>((data.hullDamage + data.shieldDamage) / 2));
    return 0.0f;
}

// ---- waking -------------------------------------------------------------------------------------

void ProjectileSpawner::Awake() {
    shipController = weapons::ShipAbove(transform(), weapons::kWeaponToShip);
    if (!shipController) {
        engine::Log::Error("ProjectileSpawner: no ShipController four levels above " + gameObject().Path());
        return;
    }
    if (burstFire && transform().childCount() > 0) secondFirePoint = &transform().GetChild(0)->gameObject();
    if (shipController->isPlayerCarrier) ++playerLaserCount;
    // The steps from here depend on their order: the role names the ammunition folder, the folder
    // may replace the template, and the template gives the data and range that the strength value
    // needs.
    if (!TakeRole()) return;
    if (shipController->isEnemyCarrier || shipController->isStation) DrawEnemyAmmunition();
    projectileScript = projectilePrefab ? projectilePrefab->GetComponent<Projectile>() : nullptr;
    if (!projectileScript || !projectileScript->projectileData) {
        engine::Log::Error("ProjectileSpawner: no shot template with its data on " + gameObject().Path());
        return;
    }
    projectileData = projectileScript->projectileData;
    audioSource = shipController->GetComponent<engine::AudioSource>();
    range = projectileScript->CalculateRange();
    if (isAttackTurret && shipController->isPlayerCarrier) LinkTurret();
    shipController->totalValue += StrengthValue(*projectileData, range, isAttackTurret);
}

// A gun counts as an attack gun unless the slot two levels up says otherwise, and fighters' guns
// always do. A defence gun can't work without its DefenceTurret, which supplies both its target
// and the distance to it, so its absence ends the setup.
bool ProjectileSpawner::TakeRole() {
    engine::Transform* slot = weapons::Above(transform(), 2);
    const TurretSpawner* slotSpawner = slot ? slot->gameObject().GetComponent<TurretSpawner>() : nullptr;
    isAttackTurret = weapons::IsFighter(*shipController) || !slotSpawner || slotSpawner->isAttackTurret;
    if (isAttackTurret) return true;
    defenceTurret = transform().parent() ? transform().parent()->gameObject().GetComponent<DefenceTurret>() : nullptr;
    if (!defenceTurret) {
        engine::Log::Error("ProjectileSpawner: a defence gun without a DefenceTurret on its parent at " + gameObject().Path());
        return false;
    }
    return true;
}

void ProjectileSpawner::DrawEnemyAmmunition() {
    // Defence takes precedence over burst fire. A burst attack gun of side X reads the folder
    // "AmmunitionEnemy/X Burst".
    const std::string kind = !isAttackTurret ? "DProjectile" : burstFire ? "Burst" : "Projectile";
    const std::string folder = "AmmunitionEnemy/" + weapons::AmmunitionSide(shipController->tag()) + " " + kind;
    projectilesEnemy.clear();
    for (engine::GameObject* shot : engine::Resources::LoadAll(folder)) projectilesEnemy.emplace_back(shot);
    if (projectilesEnemy.empty()) {
        engine::Log::Error("ProjectileSpawner: the ammunition folder " + folder + " is empty");
        return;
    }
    // The upper bound is excluded, so the list's size is a valid limit. An empty folder has
    // returned above, leaving the template that was already set.
    projectilePrefab = projectilesEnemy[engine::Random::Range(0, static_cast<int>(projectilesEnemy.size()))];
}

void ProjectileSpawner::LinkTurret() {
    attackTurret = transform().parent() ? transform().parent()->gameObject().GetComponent<AttackTurret>() : nullptr;
    if (attackTurret) attackTurret->projectileSpawner = this;
}

void ProjectileSpawner::Start() {
    if (!projectileScript || !projectileScript->startParticle) return;
    // Made once as a child of the gun and replayed for each shot by PlayLaunchEffect.
    engine::GameObject* effect = engine::Instantiate(*projectileScript->startParticle, &transform());
    effect->transform().SetLocalRotation(engine::Quaternion::identity());
    effect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    effect->transform().SetLocalScale({kLaunchParticleScale, kLaunchParticleScale, kLaunchParticleScale});
    effect->SetActive(true);
    launchParticle = effect->GetComponent<engine::ParticleSystem>();
}

void ProjectileSpawner::OnEnable() {
    if (projectileData && shipController) StartRoutine(FireProjectile());
}

// ---- firing -------------------------------------------------------------------------------------

engine::GameObject* ProjectileSpawner::TargetSource() const {
    // A defence gun takes its turret's missile and a player carrier's gun its own turret's choice;
    // other ships' guns share the ship's closest enemy.
    if (!isAttackTurret) return defenceTurret ? defenceTurret->closestTarget.get() : nullptr;
    if (shipController->isPlayerCarrier) return attackTurret ? attackTurret->closestTarget.get() : nullptr;
    return shipController->closestEnemy.get();
}

bool ProjectileSpawner::TargetLost() const { return !closestEnemy || !closestEnemy->activeInHierarchy(); }

bool ProjectileSpawner::CanFire() const {
    // Player carriers skip the range test; for others the distance must be strictly below range.
    return !shipController->isKilled && (shipController->isPlayerCarrier || shipController->distanceFromEnemy < range);
}

void ProjectileSpawner::Pay() {
    if (shipController->shipStats) shipController->shipStats->ChangeEnergy("", -static_cast<float>(projectileData->energyPerShot));
}

engine::Routine ProjectileSpawner::FireProjectile() {
    const ProjectileData& data = *projectileData;
    while (true) {
        // Each pass begins with this wait, so a continue further down can't spin without yielding.
        // Retry waits come on top of the next recharge.
        delayBetweenFires = engine::Random::Range(data.minRechargeTime, data.maxRechargeTime);
        co_await engine::WaitForSeconds(delayBetweenFires);

        closestTarget = TargetSource();
        if (!closestTarget) {
            co_await engine::WaitForSeconds(weapons::kRetrySeconds);
            continue;
        }
        if (!closestTarget->activeInHierarchy()) continue;
        closestEnemy = isAttackTurret ? closestTarget.get() : weapons::AimPointOf(*closestTarget);
        // A target that goes while the gun turns toward it ends the wait, not only one that hits.
        while (!TargetLost() && !weapons::AimTestPasses(transform(), closestEnemy->transform().position(), kAimThreshold))
            co_await engine::NextFrame{};
        // The aiming loop ends either on target or on a lost target, so the two are told apart
        // here.
        if (TargetLost()) {
            co_await engine::WaitForSeconds(weapons::kRetrySeconds);
            continue;
        }
        const bool fighter = weapons::IsFighter(*shipController);
        const ShipStats* stats = shipController->shipStats.get();
        // Fighters fire without an energy check. Other ships need stats and at least the full
        // cost: at a cost of 4, an energy of 3.9 skips this cycle and 4 goes on.
        if (!fighter && (!stats || stats->energyShip < static_cast<float>(data.energyPerShot))) continue;

        if (!isAttackTurret) {
            if (!shipController->isDefenceOn) {
                closestEnemy.reset();
                co_await engine::WaitForSeconds(weapons::kRetrySeconds);
                continue;
            }
            // With bounds 2 and 5 the volley has 2, 3 or 4 shots.
            int n = engine::Random::Range(data.minNumberOfFires, data.maxNumberOfFires);
            // Range and the ship's state are tested once, after the aiming wait; the volley's loop
            // doesn't test them again.
            if (defenceTurret->distanceFromMissile < range && !shipController->isKilled) {
                // Paid before the first shot and once for the whole volley, whatever n is.
                if (weapons::PaysForVolley(*shipController)) Pay();
                for (; n > 0; --n) {
                    PlayLaunchEffect();
                    InstantiateProjectile(transform());
                    co_await engine::WaitForSeconds(engine::Random::Range(kMinVolleyGap, kMaxVolleyGap));
                }
            }
            continue;
        }
        if (!shipController->isAttackOn) {
            closestEnemy.reset();
            co_await engine::WaitForSeconds(weapons::kRetrySeconds);
            continue;
        }
        if (burstFire) {
            const int n = engine::Random::Range(data.minNumberOfFires, data.maxNumberOfFires);
            if (CanFire()) {
                if (weapons::PaysForVolley(*shipController)) Pay();
                // Counting down decides the barrel: 4 shots leave from second, own, second, own.
                // Each shot runs as its own routine, so its launch lead overlaps the gap to the
                // next shot instead of adding to it.
                for (int barrel = n; barrel >= 1; --barrel) {
                    StartRoutine(FireOneProjectile(barrel));
                    co_await engine::WaitForSeconds(engine::Random::Range(kMinBurstGap, kMaxBurstGap));
                }
            }
            continue;
        }
        if (CanFire()) {
            // Enemy freighters pay for a single shot even where the general rule would let them
            // off.
            if (weapons::PaysForVolley(*shipController) || shipController->isEnemyFreighter) Pay();
            StartRoutine(FireOneProjectile(1));
        }
    }
}

// Odd barrels fire from the gun itself, even ones from the second fire point.
engine::Routine ProjectileSpawner::FireOneProjectile(int decideBarrel) {
    PlayLaunchEffect();
    co_await engine::WaitForSeconds(kLaunchLeadSeconds);
    // The fire point is read after the lead time, so the shot leaves from where the gun is and
    // points by then.
    const bool ownBarrel = decideBarrel % 2 == 1 || !secondFirePoint;
    InstantiateProjectile(ownBarrel ? transform() : secondFirePoint->transform());
}

void ProjectileSpawner::PlayLaunchEffect() {
    if (launchParticle) launchParticle->Play();
}

void ProjectileSpawner::InstantiateProjectile(const engine::Transform& spawnPoint) {
    volume = engine::Random::Range(minVolume, maxVolume);
    pitch = engine::Random::Range(kMinPitch, kMaxPitch);
    if (audioSource) {
        // The audio source sits on the ship and is shared by its guns, so the pitch is set anew
        // before each sound.
        audioSource->SetPitch(pitch);
        if (projectileScript->laserShootClip) audioSource->PlayOneShot(projectileScript->laserShootClip, volume);
    }
    ObjectPool2* pool = ObjectPool2::SharedInstance.get();
    engine::GameObject* shot = pool ? pool->GetPooledObject(projectilePrefab->name()) : nullptr;
    if (!shot) return;
    shot->transform().SetPosition(spawnPoint.position());
    shot->transform().SetRotation(spawnPoint.rotation());
    // The spread is turned on top of the rotation just set; setting the rotation afterwards would
    // wipe it out.
    shot->transform().Rotate({0.0f, 0.0f, engine::Random::Range(-randomRotationSpawn, randomRotationSpawn)});
    // Switched on only when in place, since activation starts the shot's lifetime and flight.
    shot->SetActive(true);
    Projectile* script = shot->GetComponent<Projectile>();
    if (!script || !shipController) return;
    // One above the ship's own order draws the shot over it. This comes after activation because
    // the shot's Awake fills the lists used below.
    const int order = shipController->orderInLayer + 1;
    if (!script->particles.empty()) {
        for (auto& psr : script->PSRs)
            if (psr) psr->sortingOrder = order;
    } else if (script->spriteRenderer) {
        script->spriteRenderer->sortingOrder = order;
    }
}

}  // namespace fleet
