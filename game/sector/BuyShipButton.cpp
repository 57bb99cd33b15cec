#include "game/sector/BuyShipButton.h"

namespace fleet {

static engine::ResetHook resetStatics([] {
    BuyShipButton::ship1SC.reset();
    BuyShipButton::ship2SC.reset();
    BuyShipButton::ship3SC.reset();
    BuyShipButton::ship4SC.reset();
    BuyShipButton::allSC.clear();
});

}  // namespace fleet
