/*
 * Arms a launcher and runs its firing cycle. Awake finds the ship above, settles which missile
 * template to use and adds the launcher's strength to the ship's total. Start and OnEnable do
 * nothing without both a ship and missile data. Otherwise OnEnable starts FireMissile, which loops
 * through recharge, aim, checks and payment, and has FireOneMissile take copies from ObjectPool.
 */
#include "game/combat/MissileSpawner.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/Missile.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/WeaponRules.h"
#include "game/state/Helper.h"

namespace fleet {

// Awake only ever adds to the count, so it needs this reset to start again from zero.
static engine::ResetHook resetMissileSpawnerStatics([] { MissileSpawner::playerMissileCount = 0; });

namespace {

constexpr float kBaseWeight = 7.0f;
constexpr float kFiresWeight = 1.7f;
constexpr float kRangeDivisor = 5.0f;
constexpr float kToughnessWeight = 6.0f;
constexpr float kTurnWeight = 10.0f;

}  // namespace

// The mean salvo is an integer division, so 2 and 5 count as 3. With single fires, a recharge of 2
// to 4, no energy cost, range 30, rotateSpeed 0.5, hull 4 and damage 3, the result is 8.7 times (6
// - 3 + 6 times 12), or 652.5.
float MissileSpawner::StrengthValue(const MissileData& data, float range, float missileHull) {
    const int fires = (data.minNumberOfFires + data.maxNumberOfFires) / 2;
    const float avg = (data.minRechargeTime + data.maxRechargeTime) * 0.5f;
    return (kBaseWeight + kFiresWeight * static_cast<float>(fires)) *
           (range / kRangeDivisor - (avg + static_cast<float>(data.energyPerShot)) +
            kToughnessWeight * (data.rotateSpeed * kTurnWeight + (missileHull + static_cast<float>(data.hullDamage))));
}

void MissileSpawner::Awake() {
    shipController = weapons::ShipAbove(transform(), weapons::kWeaponToShip);
    if (!shipController) {
        engine::Log::Error("MissileSpawner: no ShipController four levels above " + gameObject().Path());
        return;
    }
    if (shipController->isPlayerCarrier) {
        attackTurret = transform().parent() ? transform().parent()->gameObject().GetComponent<AttackTurret>() : nullptr;
        if (attackTurret) attackTurret->missileSpawner = this;
        ++playerMissileCount;
    }
    // The draw can replace the missile, so it must come before the script, data and range are read
    // from it.
    if (!weapons::IsFighter(*shipController)) DrawEnemyMissile();
    missileScript = missile ? missile->GetComponent<Missile>() : nullptr;
    if (!missileScript || !missileScript->missileData) {
        engine::Log::Error("MissileSpawner: no missile template with its data on " + gameObject().Path());
        return;
    }
    missileData = missileScript->missileData;
    burstFire = missileData->minNumberOfFires > 1;
    range = missileScript->CalculateRange();
    shipController->totalValue += StrengthValue(*missileData, range, missileScript->missileHull);
}

// The player's ships keep the launcher's own missile.
void MissileSpawner::DrawEnemyMissile() {
    const std::string& tag = shipController->tag();
    const bool faction1 = tag == Helper::faction1 || tag == "Faction1Station";
    const bool faction2 = tag == Helper::faction2 || tag == "Faction2Station";
    if (!faction1 && !faction2 && tag != Helper::pirate) return;
    const std::string folder = "AmmunitionEnemy/" + weapons::AmmunitionSide(tag) + " Missile";
    for (engine::GameObject* candidate : engine::Resources::LoadAll(folder)) missilesEnemy.emplace_back(candidate);
    if (missilesEnemy.empty()) {
        engine::Log::Error("MissileSpawner: the ammunition folder " + folder + " is empty");
        return;
    }
    // The integer upper bound is excluded, so the index drawn is always within the list.
    missile = missilesEnemy[engine::Random::Range(0, static_cast<int>(missilesEnemy.size()))];
}

void MissileSpawner::Start() {
    if (!missileData || !shipController) return;
    minDelayBetweenFires = missileData->minRechargeTime;
    maxDelayBetweenFires = missileData->maxRechargeTime;
    audioSource = shipController->GetComponent<engine::AudioSource>();
    audioClip = missileData->missileLaunchClip;
}

void MissileSpawner::OnEnable() {
    if (missileData && shipController) StartRoutine(FireMissile());
}

// A pooled target goes by being deactivated, not destroyed, so a live handle alone does not prove
// that it is still there.
bool MissileSpawner::TargetLost() const { return !closestTarget || !closestTarget->activeInHierarchy(); }

bool MissileSpawner::CanFire() const {
    const ShipController& ship = *shipController;
    const ShipStats* stats = ship.shipStats.get();
    const bool energy = weapons::IsFighter(ship) || (stats && stats->energyShip >= static_cast<float>(missileData->energyPerShot));
    // Fighters need no energy and player carriers skip the distance test. For the other ships a
    // range of 30 allows fire only when the enemy is nearer than 25.
    return energy && ship.isAttackOn && !ship.isKilled && (ship.isPlayerCarrier || ship.distanceFromEnemy < range - kRangeMargin);
}

void MissileSpawner::Pay() {
    if (!weapons::PaysForVolley(*shipController) || !shipController->shipStats) return;
    shipController->shipStats->ChangeEnergy("", -static_cast<float>(missileData->energyPerShot));
}

engine::Routine MissileSpawner::FireMissile() {
    while (true) {
        while (!shipController->isAttackOn) co_await engine::WaitForSeconds(weapons::kRetrySeconds);
        delayBetweenFires = engine::Random::Range(minDelayBetweenFires, maxDelayBetweenFires);
        co_await engine::WaitForSeconds(delayBetweenFires);

        // The target is read after the recharge, so it is the current one; if there is none, a
        // full new recharge follows.
        closestTarget = shipController->isPlayerCarrier ? (attackTurret ? attackTurret->closestTarget.get() : nullptr)
                                                        : shipController->closestEnemy.get();
        if (!closestTarget) continue;
        const float threshold = missileScript->disableHoming ? kStraightAimThreshold : kHomingAimThreshold;
        // A target that goes while the launcher turns toward it ends the wait, not only one that hits.
        while (!TargetLost() && !weapons::AimTestPasses(transform(), closestTarget->transform().position(), threshold))
            co_await engine::NextFrame{};
        if (TargetLost()) {
            co_await engine::WaitForSeconds(weapons::kRetrySeconds);
            continue;
        }
        // Energy and attack state may have changed during the wait for aim, so they are tested
        // just before payment; a refusal costs another recharge.
        if (!CanFire()) continue;
        Pay();
        if (!burstFire) {
            FireOneMissile();
            continue;
        }
        // The upper bound is excluded, so 2 and 5 give 2, 3 or 4 missiles. A salvo runs to its end
        // even if the target is lost, since nothing is checked between shots.
        for (int n = engine::Random::Range(missileData->minNumberOfFires, missileData->maxNumberOfFires); n > 0; --n) {
            FireOneMissile();
            co_await engine::WaitForSeconds(engine::Random::Range(kMinSalvoGap, kMaxSalvoGap));
        }
    }
}

// The owner, position and rotation must be in place before the final SetActive, because that call
// begins the flight. With no copy to be had, nothing is launched.
void MissileSpawner::FireOneMissile() {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    engine::GameObject* copy = pool ? pool->GetPooledObject(missile->name()) : nullptr;
    if (!copy) return;
    if (auto* script = copy->GetComponent<Missile>()) {
        script->attackTurret = attackTurret;
        script->shipController = shipController;
    }
    copy->transform().SetPosition(transform().position());
    copy->transform().SetRotation(transform().rotation());
    // The spread is in whole degrees from -35 to 34, as the integer upper bound is excluded.
    copy->transform().Rotate({0.0f, 0.0f, static_cast<float>(engine::Random::Range(-kSpreadDegrees, kSpreadDegrees))});
    volume = engine::Random::Range(missileData->minVolume, missileData->maxVolume);
    if (audioSource && audioClip) audioSource->PlayOneShot(audioClip, volume);
    copy->SetActive(true);
}

}  // namespace fleet
