#pragma once
// The two-picture look of a switch: one picture while it is on, the other while it is off.
#include "engine/core/GameObject.h"

namespace fleet {

class ToggleEffect : public engine::Component {
    ENGINE_COMPONENT(ToggleEffect, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::GameObject>, onImage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, offImage);

    // Bound to the switch's change.
    void Toggle(bool on);
    ENGINE_METHOD(Toggle);
};

}  // namespace fleet
