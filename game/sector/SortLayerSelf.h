#pragma once
// Draws a ship's attachment (module part, particle effect, canvas) a set number of sorting orders
// below the ship it hangs under.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace fleet {

class SortLayerSelf : public engine::Component {
    ENGINE_COMPONENT(SortLayerSelf, engine::Component)
public:
    ENGINE_FIELD(int, minus, 0);

    static constexpr float kDelaySeconds = 0.1f;

    // Copies the ship's order again, as on being enabled.
    void Sort();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine SortLater();

    engine::Handle<engine::SpriteRenderer> shipSR;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::ParticleSystem> particleSystemRenderer;
    engine::Handle<engine::Canvas> canvas;
};

}  // namespace fleet
