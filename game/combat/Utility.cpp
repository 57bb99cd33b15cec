/*
 * Lends its ship a fixed amount of shield or energy. Awake finds the ship, keeps its stats and
 * raises its value; Start grants the reserve through Boost, and OnDestroy calls Boost with the
 * opposite sign.
 */
#include "game/combat/Utility.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"

namespace fleet {

static engine::ResetHook resetUtilityStatics([] { Utility::playerUtilityCount = 0; });

void Utility::Awake() {
    shipController = GetComponentInParent<ShipController>();
    if (!shipController) {
        engine::Log::Error("Utility: no ShipController above " + gameObject().Path());
        return;
    }
    shipStats = shipController->shipStats;
    // Shield wins if both flags are set, here as in Boost. An amount of 100 adds 1500 to the
    // ship's value as shield or 3000 as energy.
    if (isShieldBooster) shipController->totalValue += amount * kShieldWeight;
    else if (isEnergyBooster) shipController->totalValue += amount * kEnergyWeight;
    if (shipController->isPlayerCarrier) ++playerUtilityCount;
}

void Utility::Start() {
    if (!shipStats) {
        engine::Log::Error("Utility: no ShipStats for " + gameObject().Path());
        return;
    }
    Boost(1.0f);
    boostApplied = true;
}

// Only a reserve that was given is taken back.
void Utility::OnDestroy() {
    if (!boostApplied || !shipStats) return;
    Boost(-1.0f);
    boostApplied = false;
}

void Utility::Boost(float sign) {
    if (isShieldBooster) shipStats->ChangePool(ShipStats::Stat::Shield, sign * amount);
    else if (isEnergyBooster) shipStats->ChangePool(ShipStats::Stat::Energy, sign * amount);
}

}  // namespace fleet
