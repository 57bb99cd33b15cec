#pragma once
// The formation group of a sector: the slots the fleet ships steer to and their markers.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace fleet {

class Waypoints : public engine::Component {
    ENGINE_COMPONENT(Waypoints, engine::Component)
public:
    // The slot markers of fleet slots 1 to 4.
    ENGINE_FIELD(std::vector<engine::Handle<engine::SpriteRenderer>>, waypointSR);
    ENGINE_FIELD(engine::Handle<engine::Transform>, firstShipPosition);
    ENGINE_FIELD(engine::Handle<engine::Transform>, secondShipPosition);
};

}  // namespace fleet
