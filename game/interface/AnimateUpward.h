#pragma once
// A message that rises 25 units over its duration of real time each time it is shown, fading in
// and out when it has a transparency group, then hides itself and goes back to where it woke.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace fleet {

class AnimateUpward : public engine::Component {
    ENGINE_COMPONENT(AnimateUpward, engine::Component)
public:
    static constexpr float kRise = 25.0f;

    ENGINE_FIELD(float, duration, 1.0f);
    // Its own group; may be absent.
    ENGINE_FIELD(engine::Handle<engine::CanvasGroup>, canvasGroup);

    // Its local position when it woke.
    engine::Vector3 startPos;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Rise();
    engine::Routine FadeInAndOut();
    engine::Routine Fade(float from, float to, float seconds);
    void PlaceAt(float progress);
    void HideAtStart();
};

}  // namespace fleet
