/*
 * Turns a module's percentage into an absolute boost and applies it to the ship it sits on. Awake
 * finds the ship and its stats, converts the amount and adds the module's worth to the ship's
 * value; Start then launches AddBoost, which calls Boost after a short wait. OnDestroy calls Boost
 * with the opposite sign, and boostApplied ties the two together.
 */
#include "game/combat/ShipUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/combat/FighterSpawner.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"

namespace fleet {

static engine::ResetHook resetShipUpgradeStatics([] { ShipUpgrade::playerUpgradeCount = 0; });

void ShipUpgrade::Awake() {
    shipController = GetComponentInParent<ShipController>();
    if (!shipController) {
        engine::Log::Error("ShipUpgrade: no ShipController above " + gameObject().Path());
        return;
    }
    shipStats = shipController->shipStats;
    if (!shipStats) {
        engine::Log::Error("ShipUpgrade: no ShipStats on " + shipController->gameObject().name());
        return;
    }
    constexpr float kPercent = 100.0f;
    // Converted once, here, so that the same absolute amount can be added and later subtracted: 10
    // percent on a maxHull of 2000 becomes 200, and with the hull weight of 30 adds 6000 to
    // totalValue. The hangar accelerator has no branch and keeps its percentage.
    if (isHullBooster) amount = amount * static_cast<float>(shipStats->maxHull) / kPercent;
    else if (isSpeedBooster) amount = shipController->speed * amount / kPercent;
    else if (isShieldGen) amount = shipStats->shieldRechargeInOneTime * amount / kPercent;
    else if (isEnergyGen) amount = shipStats->energyRechargeInOneTime * amount / kPercent;
    shipController->totalValue += amount * Weight();
    if (shipController->isPlayerCarrier) ++playerUpgradeCount;
}

float ShipUpgrade::Weight() const {
    if (isHullBooster) return kHullWeight;
    if (isSpeedBooster) return kSpeedWeight;
    if (isShieldGen) return kShieldGenWeight;
    if (isEnergyGen) return kEnergyGenWeight;
    if (isHangarBayAccelerator) return kHangarWeight;
    return 0.0f;
}

void ShipUpgrade::Start() {
    if (shipController && shipStats) StartRoutine(AddBoost());
}

engine::Routine ShipUpgrade::AddBoost() {
    co_await engine::WaitForSecondsRealtime(kBoostDelaySeconds);
    // The ship may have gone during the wait, so both handles are tested again.
    if (!shipController || !shipStats) co_return;
    Boost(1.0f);
    boostApplied = true;
}

// Only a boost that was applied is taken away: a module removed within its first 0.1 s leaves
// its ship as it found it.
void ShipUpgrade::OnDestroy() {
    if (!boostApplied || !shipController || !shipStats) return;
    Boost(-1.0f);
    boostApplied = false;
}

void ShipUpgrade::Boost(float sign) {
    const float change = sign * amount;
    if (isHullBooster) {
        shipStats->ChangePool(ShipStats::Stat::Hull, change);
    } else if (isShieldGen) {
        shipStats->shieldRechargeInOneTime += change;
    } else if (isEnergyGen) {
        shipStats->energyRechargeInOneTime += change;
    } else if (isSpeedBooster) {
        // A player carrier is boosted through defaultSpeed, other ships through speed itself.
        if (shipController->isPlayerCarrier) shipController->defaultSpeed += change;
        else shipController->speed += change;
    } else if (isHangarBayAccelerator) {
        SetHangars(sign > 0.0f);
    }
}

// Every hangar under the slot holder: a ship's hangars sit under the holder of its upgrade slots.
void ShipUpgrade::SetHangars(bool accelerated) {
    engine::GameObject* slot = gameObject().parentObject();
    engine::GameObject* holder = slot ? slot->parentObject() : nullptr;
    if (!holder) return;
    constexpr float kPercent = 100.0f;
    // Computed from defaultSpawnAfter, so repeated calls don't add up: a default of 20 with an
    // amount of 25 gives 20 - 20 * 25 / 100 = 15.
    for (FighterSpawner* hangar : holder->GetComponentsInChildren<FighterSpawner>(true))
        hangar->spawnAfter = accelerated ? hangar->defaultSpawnAfter - hangar->defaultSpawnAfter * amount / kPercent
                                         : hangar->defaultSpawnAfter;
}

}  // namespace fleet
