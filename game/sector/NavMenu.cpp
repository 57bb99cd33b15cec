#include "game/sector/NavMenu.h"

#include "engine/core/Log.h"

namespace fleet {

static engine::ResetHook resetStatics([] { NavMenu::waitInSectorButtonClicked = false; });

void NavMenu::ShowOptionButtons() {
    engine::Log::Trace("NavMenu: ShowOptionButtons");
    isOptionButtonsVisible = true;
}

void NavMenu::HideOptionButtons() {
    engine::Log::Trace("NavMenu: HideOptionButtons");
    isOptionButtonsVisible = false;
}

}  // namespace fleet
