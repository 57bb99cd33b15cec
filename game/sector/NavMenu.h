#pragma once
// The in-sector navigation bar.
#include "engine/core/GameObject.h"

namespace fleet {

class NavMenu : public engine::Component {
    ENGINE_COMPONENT(NavMenu, engine::Component)
public:
    // Set when the wait-in-sector button reloads the sector: arriving ships skip their fly-in.
    static inline bool waitInSectorButtonClicked = false;

    // The bar's option buttons are shown or being shown.
    bool isOptionButtonsVisible = false;

    // The faction lists' refresh shows the option buttons when the sector turns calm and hides
    // them when the player has targets again.
    void ShowOptionButtons();
    ENGINE_METHOD(ShowOptionButtons);
    void HideOptionButtons();
    ENGINE_METHOD(HideOptionButtons);
};

}  // namespace fleet
