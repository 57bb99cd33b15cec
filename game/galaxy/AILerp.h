#pragma once
// The fleet marker on the galaxy map.
#include "engine/core/GameObject.h"

namespace fleet {

class AILerp : public engine::Component {
    ENGINE_COMPONENT(AILerp, engine::Component)
public:
    // Where the marker's travel rules take the marker to stand.
    ENGINE_FIELD(engine::Vector3, secondTransform);

    // Completes a travel at once whose departure has no warship left to jump.
    void FailSafe2();
    ENGINE_METHOD(FailSafe2);
    // Starts the marker's flight along the drawn route to the selected node.
    void Click();
    ENGINE_METHOD(Click);
};

}  // namespace fleet
