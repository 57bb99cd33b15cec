#pragma once
// The in-sector navigation bar.
#include "engine/core/GameObject.h"

namespace fleet {

class NavMenu : public engine::Component {
    ENGINE_COMPONENT(NavMenu, engine::Component)
public:
    // Set when the wait-in-sector button reloads the sector: arriving ships skip their fly-in.
    static inline bool waitInSectorButtonClicked = false;
};

}  // namespace fleet
