#pragma once
// A marker for laying out a scene by hand: a corner point and the colour it is shown in. It does
// nothing in the game.
#include "engine/core/GameObject.h"

namespace fleet {

class CameraBounds : public engine::Component {
    ENGINE_COMPONENT(CameraBounds, engine::Component)
public:
    ENGINE_FIELD(engine::Vector3, pointa);
    ENGINE_FIELD(engine::Color, guiColour);
};

}  // namespace fleet
