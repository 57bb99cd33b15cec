#include "game/sector/BuyShipButton.h"

namespace fleet {

static engine::ResetHook resetStatics([] {
    BuyShipButton::ship1SC.reset();
    BuyShipButton::ship2SC.reset();
    BuyShipButton::ship3SC.reset();
    BuyShipButton::ship4SC.reset();
    BuyShipButton::allSC.clear();
});

float BuyShipButton::GetShipValue(const ShipData& data) {
    constexpr float kValueScale = 10.0f;
    constexpr float kQualityWeight = 20.0f;
    constexpr float kFighterModuleWeight = 2.5f;
    const float pools = static_cast<float>(data.hull + data.shield);
    const float qualities = data.rotateSpeed + data.speed + static_cast<float>(data.weaponSlots + data.utilitySlots) +
                            kFighterModuleWeight * static_cast<float>(data.maxFighterModules);
    return kValueScale * (pools + kQualityWeight * qualities);
}

}  // namespace fleet
