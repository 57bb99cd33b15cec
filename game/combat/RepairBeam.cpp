/*
 * Drives the beam through one endless routine, FireBeam: go dark, recharge, search, wait for the
 * aim, check energy and reach, light up. The search leaves its choice in closestTarget and the
 * squared distance in distanceFromAllyShip, which CanFire reads later instead of measuring again.
 * EnableLaser heals once and starts the width animation, while Update keeps the line on both ships
 * and cuts it when the aim is lost. Awake has to find the carrying ship first: without one, Start
 * launches nothing and Update returns at once.
 */
#include "game/combat/RepairBeam.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/AttackTurret.h"
#include "game/combat/BeamRules.h"
#include "game/combat/BeamSpawner.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/combat/WeaponRules.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/Helper.h"

namespace fleet {
namespace {

constexpr float kShieldRepairWeight = 25.0f;
constexpr float kHullRepairWeight = 40.0f;
constexpr float kPlayerPitch = 1.5f;
constexpr float kFaction1Pitch = 2.0f;
constexpr float kFaction2Pitch = 2.5f;
constexpr float kOtherPitch = 1.8f;

void Append(std::vector<engine::Handle<ShipController>>& to, const EnemyAllyList::Ships& ships) {
    to.insert(to.end(), ships.begin(), ships.end());
}

}  // namespace

float RepairBeam::StrengthValue(bool isShieldRepairBeam, std::int32_t repair, std::int32_t range,
                                std::int32_t energyPerShot, float minRechargeTime, float maxRechargeTime) {
    // The mean recharge time counts against the module. With repair 5, range 20, energy 3 and
    // recharge 2 to 3 s the base is 22 - 2.5 = 19.5, worth 487.5 for a shield beam and 780 for a
    // hull beam.
    const float base = static_cast<float>(repair + range - energyPerShot) - (minRechargeTime + maxRechargeTime) * 0.5f;
    return base * (isShieldRepairBeam ? kShieldRepairWeight : kHullRepairWeight);
}

// ---- waking -------------------------------------------------------------------------------------

void RepairBeam::Awake() {
    shipController = weapons::ShipAbove(transform(), weapons::kWeaponToShip);
    if (!shipController) {
        engine::Log::Error("RepairBeam: no ShipController four levels above " + gameObject().Path());
        return;
    }
    if (engine::GameObject* parent = gameObject().parentObject()) {
        audioSource = parent->GetComponent<engine::AudioSource>();
        attackTurret = parent->GetComponent<AttackTurret>();
        if (attackTurret) attackTurret->repairBeam = this;
    }
    const ShipController& ship = *shipController;
    float pitch = ship.isFaction1 ? kFaction1Pitch : ship.isFaction2 ? kFaction2Pitch : kOtherPitch;
    if (ship.isPlayerCarrier) {
        pitch = kPlayerPitch;
        ++BeamSpawner::playerBeamCount;
    }
    if (audioSource) audioSource->SetPitch(pitch);
    // Added rather than assigned, because the ship's own Awake may add to the same sum before or
    // after this. SendShipValue reads the total after a delay.
    shipController->totalValue +=
        StrengthValue(isShieldRepairBeam, repair, range, energyPerShot, minRechargeTime, maxRechargeTime);
    // Both children are fetched by index, so an effect object with fewer than two leaves both
    // handles empty.
    if (allParticles && allParticles->transform().childCount() > 1) {
        startParticle = &allParticles->transform().GetChild(0)->gameObject();
        endParticle = &allParticles->transform().GetChild(1)->gameObject();
    }
    // UpdateLaser writes points 0 and 1, so the line needs room for both.
    if (lineRenderer && lineRenderer->positionCount() < 2) lineRenderer->SetPositionCount(2);
}

void RepairBeam::Start() {
    if (!shipController) return;
    // The ship takes its orderInLayer in its own Start, which may run after this one, so the beam
    // copies it a moment later.
    Invoke("SortLayer", kSortDelaySeconds);
    StartRoutine(FireBeam());
}

void RepairBeam::SortLayer() {
    if (lineRenderer && shipController) lineRenderer->sortingOrder = shipController->orderInLayer + 1;
}

// ---- the search ---------------------------------------------------------------------------------

engine::GameObject* RepairBeam::FindClosestFriendlyShip() {
    if (!shipController || shipController->isKilled) return nullptr;
    GatherCandidates();
    const ShipController& self = *shipController;
    const int ownOrder = self.spriteRenderer ? self.spriteRenderer->sortingOrder : 0;
    const engine::Vector3 from = transform().position();
    engine::GameObject* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    // The carrying ship can be among the candidates, so a damaged ship may heal itself. It is
    // exempt from the drawing-order rule below.
    for (const auto& candidate : SCs) {
        if (!candidate || IsFull(*candidate)) continue;
        const float sqr = (candidate->transform().position() - from).sqrMagnitude();
        if (sqr >= bestSqr) continue;
        // A friend 10 units away (100 squared) is skipped when drawn below this ship; at 20 units
        // (400) its order no longer matters. The skip comes before bestSqr changes, so a rejected
        // ship does not hide one farther off.
        if (candidate.get() != &self && sqr < kNearSqr) {
            const int order = candidate->spriteRenderer ? candidate->spriteRenderer->sortingOrder : 0;
            if (order < ownOrder) continue;
        }
        best = &candidate->gameObject();
        bestSqr = sqr;
    }
    distanceFromAllyShip = bestSqr;
    return best;
}

void RepairBeam::GatherCandidates() {
    SCs.clear();
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return;
    const ShipController& ship = *shipController;
    auto allied = [&](const std::string& side) { return EnemyAllyList::Holds(lists->playerAllies, side); };
    if (ship.isPlayerCarrier) {
        Append(SCs, lists->allPlayerSCExcludingFighters);
        // If this ship is also in the list above, the duplicate does no harm: an equal distance
        // fails the search's strict comparison.
        if (BuyShipButton::ship4SC) SCs.push_back(BuyShipButton::ship4SC);
        if (allied(Helper::faction1)) Append(SCs, lists->allFaction1SCExcludingFighters);
        if (allied(Helper::faction2)) Append(SCs, lists->allFaction2SCExcludingFighters);
        if (allied(Helper::pirate)) Append(SCs, lists->allPirateSCExcludingFighters);
        return;
    }
    const EnemyAllyList::Ships* own = ship.isFaction1   ? &lists->allFaction1SCExcludingFighters
                                      : ship.isFaction2 ? &lists->allFaction2SCExcludingFighters
                                      : ship.isPirate   ? &lists->allPirateSCExcludingFighters
                                                        : nullptr;
    if (!own) return;
    Append(SCs, *own);
    // The alliance list is the player's, so a faction ship helps the player's ships only while its
    // own tag stands in it.
    if (allied(ship.tag())) Append(SCs, lists->allPlayerSCExcludingFighters);
}

bool RepairBeam::IsFull(const ShipController& ship) const {
    const ShipStats* stats = ship.shipStats.get();
    // A ship without stats counts as full, which keeps it out of the search and makes Heal refuse
    // it.
    if (!stats) return true;
    if (isShieldRepairBeam)
        return stats->shieldShip + stats->additionalShields >= stats->maxAdditionalShields + static_cast<float>(stats->maxShield);
    return stats->hullShip >= stats->maxHull;
}

// ---- firing -------------------------------------------------------------------------------------

bool RepairBeam::TargetUsable() const { return closestTarget && closestTarget->activeInHierarchy(); }

// Compares squares to match distanceFromAllyShip: a range of 30 gives 900. That distance dates
// from the last search, so movement during the turn toward the friend is not counted.
bool RepairBeam::CanFire() const {
    const ShipController& ship = *shipController;
    const ShipStats* stats = ship.shipStats.get();
    const float reachSqr = static_cast<float>(range) * static_cast<float>(range);
    return stats && stats->energyShip >= static_cast<float>(energyPerShot) && distanceFromAllyShip < reachSqr &&
           !ship.isKilled;
}

engine::Routine RepairBeam::FireBeam() {
    while (true) {
        // Each pass begins dark, so this call also ends the beam lit by the previous pass, and
        // every `continue` below leads back to it and to a new recharge.
        DisableLaser();
        co_await engine::WaitForSeconds(engine::Random::Range(minRechargeTime, maxRechargeTime));

        closestTarget = FindClosestFriendlyShip();
        if (!closestTarget) continue;
        if (!shipController->isDefenceOn) {
            co_await wait3;
            continue;
        }
        // A friend that goes while the turret turns toward it ends the wait.
        while (TargetUsable() && !weapons::AimTestPasses(transform(), closestTarget->transform().position(), kAimThreshold))
            co_await engine::NextFrame{};
        // The turn may have taken many frames, so the target, the energy and the ship's own life
        // are tested again before anything is lit.
        if (!TargetUsable() || !CanFire()) continue;
        // Has to be set before EnableLaser, which derives the width animation from it.
        waitBeforDisabling = engine::Random::Range(kMinLitSeconds, kMaxLitSeconds);
        EnableLaser();
        co_await engine::WaitForSeconds(waitBeforDisabling);
    }
}

void RepairBeam::EnableLaser() {
    if (temp == 0) {
        temp = 1;
        if (!closestTarget) return;
    }
    isLaserEnabled = true;
    // Healing comes before payment, so a refused heal costs no energy and shows no line or
    // particles.
    if (closestTarget && !Heal()) return;
    if (shipController->shipStats) shipController->shipStats->ChangeEnergy("", -static_cast<float>(energyPerShot));
    // An earlier animation may still be running when the aim was lost early; two at once would
    // both write the line's width.
    if (widthRoutine) StopRoutine(widthRoutine);
    // Half the lit time widens the line and half narrows it: 1.5 s lit means 0.75 s each way.
    widthRoutine = StartRoutine(BeamExpand(waitBeforDisabling * 0.5f));
    if (lineRenderer) lineRenderer->SetEnabled(true);
    if (allParticles) allParticles->SetActive(true);
}

// False when the friend turned out full: nothing is paid or shown.
bool RepairBeam::Heal() {
    auto* friendShip = closestTarget->GetComponent<ShipController>();
    allyShipStats = friendShip ? friendShip->shipStats.get() : nullptr;
    // Fullness is checked a second time because another source may have repaired the friend since
    // the search.
    if (!friendShip || !allyShipStats || IsFull(*friendShip)) return false;
    if (isShieldRepairBeam) allyShipStats->ChangeShield("", static_cast<float>(repair));
    else allyShipStats->ChangeHull("", repair);
    if (audioSource) {
        audioSource->SetClip(audioClip);
        audioSource->Play();
    }
    return true;
}

engine::Routine RepairBeam::BeamExpand(float duration) {
    co_await beams::LerpWidth(lineRenderer, 0.0f, 1.0f, duration);
    co_await beams::LerpWidth(lineRenderer, 1.0f, 0.0f, duration);
}

// ---- while lit ----------------------------------------------------------------------------------

void RepairBeam::Update() {
    if (!shipController) return;
    if (shipController->isDefenceOn && closestTarget && isLaserEnabled) UpdateLaser();
    // UpdateLaser pins point 0 to the beam's position. Once defence is switched off or the target
    // is gone it no longer runs, so the first movement leaves point 0 behind and the beam goes out
    // here.
    if (LineShown() && lineRenderer->GetPosition(0) != transform().position()) DisableLaser();
}

bool RepairBeam::LineShown() const { return lineRenderer && lineRenderer->enabled(); }

// No ray: the line goes to the friend's position whatever befalls it.
void RepairBeam::UpdateLaser() {
    if (startParticle) startParticle->transform().SetPosition(transform().position());
    if (endParticle && lineRenderer) endParticle->transform().SetPosition(lineRenderer->GetPosition(1));
    const engine::Vector3 target = closestTarget->transform().position();
    // Losing the aim darkens the beam at once, but FireBeam still sits out the rest of the lit
    // time before it recharges.
    if (!weapons::AimTestPasses(transform(), target, kAimThreshold)) {
        DisableLaser();
        return;
    }
    if (!lineRenderer) return;
    lineRenderer->SetPosition(0, transform().position());
    lineRenderer->SetPosition(1, target);
}

void RepairBeam::DisableLaser() {
    isLaserEnabled = false;
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (audioSource) audioSource->Stop();
    if (allParticles) allParticles->SetActive(false);
}

}  // namespace fleet
