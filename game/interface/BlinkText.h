#pragma once
// A text that fades in and out once a second of game time, so it stands still while the game is
// paused.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace fleet {

class BlinkText : public engine::Component {
    ENGINE_COMPONENT(BlinkText, engine::Component)
public:
    // The text's colour when it started.
    ENGINE_FIELD(engine::Color, col);
    ENGINE_FIELD(engine::Handle<engine::Text>, text);
    ENGINE_FIELD(float, pingPong, 0.0f);
    ENGINE_FIELD(float, alpha, 0.0f);

    void Start() override;
    void Update() override;
};

}  // namespace fleet
