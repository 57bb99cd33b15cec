#pragma once
// The edge arrow of one ship, station or fighter while it is off screen.
#include "engine/core/GameObject.h"

namespace fleet {

class EnemyAllyIndicator : public engine::Component {
    ENGINE_COMPONENT(EnemyAllyIndicator, engine::Component)
public:
    // The object the arrow points at.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, target);
};

}  // namespace fleet
