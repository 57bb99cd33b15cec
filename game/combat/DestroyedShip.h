#pragma once
// The wreck a dead ship leaves: drawn just above the ship's band, fading to transparent over
// 3 s of game time, then switched off.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace fleet {

class DestroyedShip : public engine::Component {
    ENGINE_COMPONENT(DestroyedShip, engine::Component)
public:
    static constexpr float kFadeSeconds = 3.0f;

    // The sorting order of every sprite of the wreck; set before the wreck is first enabled.
    ENGINE_FIELD(std::int32_t, orderInLayer, 0);

    engine::Routine LerpAlpha(engine::Color endValue, float duration);

    void Awake() override;
    void OnEnable() override;

private:
    void Paint(engine::Color color);

    std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;
    engine::Color projectileFullAlpha;
    engine::Color projectileZeroAlpha;
};

}  // namespace fleet
