#pragma once
// The tractor beam module: catches enemy fighters. Its turret follows the fighter it holds.
#include "engine/core/GameObject.h"

namespace fleet {

class TractorBeam : public engine::Component {
    ENGINE_COMPONENT(TractorBeam, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::GameObject>, closestTarget);
};

}  // namespace fleet
