/*
 * Fades a wreck's sprites together and then switches the wreck off. Awake gathers the sprites and
 * both end colours, which the fade started by OnEnable relies on.
 */
#include "game/combat/DestroyedShip.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fleet {

void DestroyedShip::Awake() {
    for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true))
        spriteRenderers.emplace_back(sprite);
    if (spriteRenderers.empty()) {
        engine::Log::Error("DestroyedShip: " + gameObject().name() + " has no sprite");
        return;
    }
    // The first sprite's colour stands for the whole wreck: Paint gives it to each sprite.
    projectileFullAlpha = spriteRenderers.front()->color;
    projectileZeroAlpha = projectileFullAlpha.WithAlpha(0.0f);
}

void DestroyedShip::OnEnable() {
    for (auto& sprite : spriteRenderers)
        if (sprite) sprite->sortingOrder = orderInLayer;
    StartRoutine(LerpAlpha(projectileZeroAlpha, kFadeSeconds));
}

void DestroyedShip::Paint(engine::Color color) {
    for (auto& sprite : spriteRenderers)
        if (sprite) sprite->color = color;
}

engine::Routine DestroyedShip::LerpAlpha(engine::Color endValue, float duration) {
    engine::Color startValue = projectileFullAlpha;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // After 1.5 s of 3 the alpha is half the starting one. The last step can stop short of
        // zero; switching the object off hides what is left.
        Paint(engine::Color::Lerp(startValue, endValue, elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    gameObject().SetActive(false);
}

}  // namespace fleet
