#pragma once
// The objectives panel: re-checks every objective and pays the rewards not yet paid.
#include "engine/core/GameObject.h"

namespace fleet {

class MainObjectives : public engine::Component {
    ENGINE_COMPONENT(MainObjectives, engine::Component)
public:
    void Check(bool enableRedDot);
};

}  // namespace fleet
