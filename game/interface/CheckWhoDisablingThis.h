#pragma once
// A debugging aid: logs each time its object is shown or hidden, to find who hides it.
#include "engine/core/GameObject.h"

namespace fleet {

class CheckWhoDisablingThis : public engine::Component {
    ENGINE_COMPONENT(CheckWhoDisablingThis, engine::Component)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fleet
