#pragma once
// The module shop's one action button: it buys the pressed stock icon into the first empty cargo
// slot for its final price, or sells the pressed cargo icon for its owned half price. It also
// keeps the player's double-press option in the stored settings.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/state/LocalizedTexts.h"

namespace fleet {

class BuyComponentButton : public engine::Component {
    ENGINE_COMPONENT(BuyComponentButton, engine::Component)
public:
    static inline const std::string kDoubleClickSetting = "DoubleClickToBuySell";

    // The pressed icon's prices (set by its press).
    ENGINE_FIELD(float, actualPrice, 0.0f);
    ENGINE_FIELD(float, finalPrice, 0.0f);
    // Buys `selectedComponentBuy`; otherwise sells the icon in `parentObject`.
    ENGINE_FIELD(bool, isBuying, false);
    // The cargo slot holding the icon to sell.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, parentObject);
    // The cargo slots, in order.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, componentSlotsParent);
    ENGINE_FIELD(engine::Handle<engine::Text>, errorMessage);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    // The info area, hidden after a purchase or a sale.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, disableOnSell);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, selectedComponentBuy);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, loadoutRedDot);
    ENGINE_FIELD(bool, doubleClickToBuySell, false);
    // The page's option toggle; it takes the stored setting when the button wakes.
    ENGINE_FIELD(engine::Handle<engine::Toggle>, doubleClickToggle);

    // Buys or sells, as armed by the last icon pressed.
    void OnClickBuyWeapon();
    ENGINE_METHOD(OnClickBuyWeapon);
    // Sets the double-press option and stores it.
    void DoubleClickToBuySell(bool on);
    ENGINE_METHOD(DoubleClickToBuySell);

    void Awake() override;
    void OnDisable() override;

private:
    static constexpr float kRefusalSeconds = 3.0f;

    void Buy();
    void Sell();
    void Refuse(engine::LocalizedString LocalizedTexts::*message);
    engine::Routine HideRefusalLater();
    static void Play(const engine::Handle<engine::AudioSource>& sound);

    RoutineHandle refusal;
};

}  // namespace fleet
