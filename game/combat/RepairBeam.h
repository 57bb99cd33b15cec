#pragma once
// The repair beam module: heals a damaged friend. Its turret follows the ship it heals.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace fleet {

class RepairBeam : public engine::Component {
    ENGINE_COMPONENT(RepairBeam, engine::Component)
public:
    // Reach in world units.
    ENGINE_FIELD(std::int32_t, range, 0);
    // The ship being healed.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);
};

}  // namespace fleet
