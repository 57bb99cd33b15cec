#pragma once
// Spins its object about the Y axis at 100 degrees per second.
#include "engine/core/GameObject.h"

namespace fleet {

class Rotate : public engine::Component {
    ENGINE_COMPONENT(Rotate, engine::Component)
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 angle;
};

}  // namespace fleet
