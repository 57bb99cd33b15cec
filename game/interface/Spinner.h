#pragma once
// Turns its object about the depth axis at a steady speed of game time (a busy indicator).
#include "engine/core/GameObject.h"

namespace fleet {

class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner, engine::Component)
public:
    // Degrees per second.
    ENGINE_FIELD(float, rotationSpeed, 100.0f);

    void Update() override;
};

}  // namespace fleet
