#pragma once
// The swirling jump gate through which a fleeing flagship leaves the sector.
#include "engine/core/GameObject.h"

namespace fleet {

class Portal : public engine::Component {
    ENGINE_COMPONENT(Portal, engine::Component)
public:
    // Closes the gate and switches it off.
    void Close();
};

}  // namespace fleet
