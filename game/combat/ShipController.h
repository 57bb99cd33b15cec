#pragma once
// The ship record on every ship, fighter and station.
#include "engine/core/GameObject.h"

namespace fleet {

class ShipController : public engine::Component {
    ENGINE_COMPONENT(ShipController, engine::Component)
};

}  // namespace fleet
