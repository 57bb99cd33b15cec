#pragma once
// A utility booster: a fixed reserve of shield or energy on its ship, worth something to the
// ship's value, taken away again when destroyed.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"

namespace fleet {

class ShipController;
class ShipStats;

class Utility : public engine::Component {
    ENGINE_COMPONENT(Utility, engine::Component)
public:
    // Utility modules woken on player carriers; read and zeroed by the research.
    static inline std::int32_t playerUtilityCount = 0;

    ENGINE_FIELD(engine::LocalizedString, description);
    ENGINE_FIELD(bool, isShieldBooster, false);
    ENGINE_FIELD(bool, isEnergyBooster, false);
    ENGINE_FIELD(float, amount, 0.0f);

    engine::Handle<ShipController> shipController;
    engine::Handle<ShipStats> shipStats;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr float kShieldWeight = 15.0f;
    static constexpr float kEnergyWeight = 30.0f;

    void Boost(float sign);

    bool boostApplied = false;
};

}  // namespace fleet
