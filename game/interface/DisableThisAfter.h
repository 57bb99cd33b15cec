#pragma once
// A pooled effect that hides itself a while after it is shown and goes back under its pool.
#include "engine/core/GameObject.h"

namespace fleet {

class DisableThisAfter : public engine::Component {
    ENGINE_COMPONENT(DisableThisAfter, engine::Component)
public:
    // Its parent when it started: the pool that owns it.
    ENGINE_FIELD(engine::Handle<engine::Transform>, objectPool);
    // Seconds of game time.
    ENGINE_FIELD(float, disableThisAfter, 1.0f);

    void DisableThis();
    ENGINE_METHOD(DisableThis);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace fleet
