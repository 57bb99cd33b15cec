#pragma once
// A passive upgrade module: strengthens the hull, the speed, the shield or energy recharge, or the
// hangars' launch rate of its ship by a percentage, adds to the ship's value and takes its boost
// away again when destroyed.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"

namespace fleet {

class ShipController;
class ShipStats;

class ShipUpgrade : public engine::Component {
    ENGINE_COMPONENT(ShipUpgrade, engine::Component)
public:
    // Upgrade modules woken on player carriers; read and zeroed by the research.
    static inline std::int32_t playerUpgradeCount = 0;

    ENGINE_FIELD(engine::LocalizedString, description);
    ENGINE_FIELD(bool, isHullBooster, false);
    ENGINE_FIELD(bool, isSpeedBooster, false);
    ENGINE_FIELD(bool, isShieldGen, false);
    ENGINE_FIELD(bool, isEnergyGen, false);
    ENGINE_FIELD(bool, isHangarBayAccelerator, false);
    // A percentage on the template; absolute once awake, except for the hangar accelerator.
    ENGINE_FIELD(float, amount, 0.0f);

    engine::Handle<ShipController> shipController;
    engine::Handle<ShipStats> shipStats;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr float kBoostDelaySeconds = 0.1f;
    static constexpr float kHullWeight = 30.0f;
    static constexpr float kSpeedWeight = 1000.0f;
    static constexpr float kShieldGenWeight = 1500.0f;
    static constexpr float kEnergyGenWeight = 300.0f;
    static constexpr float kHangarWeight = 50.0f;

    engine::Routine AddBoost();
    void Boost(float sign);
    void SetHangars(bool accelerated);
    float Weight() const;

    bool boostApplied = false;
};

}  // namespace fleet
