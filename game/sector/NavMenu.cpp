#include "game/sector/NavMenu.h"

namespace fleet {

static engine::ResetHook resetStatics([] { NavMenu::waitInSectorButtonClicked = false; });

}  // namespace fleet
