#pragma once
// The swirling jump gate through which a fleeing flagship leaves the sector: it opens by itself
// each time it is switched on, and closes and switches itself off when told to.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"

namespace fleet {

class Portal : public engine::Component {
    ENGINE_COMPONENT(Portal, engine::Component)
public:
    static constexpr float kDuration = 3.0f;
    static constexpr float kClosedTwirl = 10.0f;
    static constexpr float kOpenTwirl = 40.0f;
    static constexpr float kClosedDissolve = 5.0f;
    static constexpr float kOpenDissolve = 0.15f;
    // Closing winds the swirl down to nothing rather than back to where opening started.
    static constexpr float kEndTwirl = 0.0f;

    // Closes the gate over 3 s of game time and then switches it off.
    void Close();

    void Awake() override;
    void OnEnable() override;

private:
    struct Blend {
        float twirlFrom, twirlTo, dissolveFrom, dissolveTo;
    };
    engine::Routine OpenPortal();
    engine::Routine ClosePortal();
    engine::Routine Run(Blend blend);
    void Apply(const Blend& blend, float progress);

    engine::Handle<engine::Renderer> rend;
};

}  // namespace fleet
