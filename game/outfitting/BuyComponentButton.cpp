/*
 * Trades one module per press, using what the last pressed icon left in the fields: prices,
 * direction, and the stock icon or cargo slot. A purchase passes its checks first, then writes the
 * module's name into the saved strings under the slot's key, removes the stock icon, rebuilds the
 * slots and takes the money. A sale erases that saved string and pays in. Refusals of a purchase
 * share one message, which a routine hides again.
 */
#include "game/outfitting/BuyComponentButton.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/outfitting/Slots.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"

namespace fleet {

// The option applies as soon as the page is there, whether or not the toggle changes.
void BuyComponentButton::Awake() {
    // With no stored setting, the field and the toggle keep the values they were set up with.
    if (!engine::Settings::HasKey(kDoubleClickSetting)) return;
    doubleClickToBuySell = engine::Settings::GetInt(kDoubleClickSetting) == 1;
    // A notifying set could call DoubleClickToBuySell and write the setting straight back.
    if (doubleClickToggle) doubleClickToggle->SetIsOnWithoutNotify(doubleClickToBuySell);
}

void BuyComponentButton::OnDisable() {
    // A message cut short by closing the page is not left standing for the next opening.
    if (errorMessage) errorMessage->gameObject().SetActive(false);
}

void BuyComponentButton::DoubleClickToBuySell(bool on) {
    doubleClickToBuySell = on;
    engine::Settings::SetInt(kDoubleClickSetting, on ? 1 : 0);
}

void BuyComponentButton::OnClickBuyWeapon() {
    if (isBuying) Buy();
    else Sell();
}

void BuyComponentButton::Buy() {
    if (!selectedComponentBuy) {
        engine::Log::Error("BuyComponentButton: no stock module to buy");
        return;
    }
    // Looked up with find, because indexing the map would add a missing balance as 0.
    const auto money = Saves::allSaves.floats.find("Money");
    if (money == Saves::allSaves.floats.end() || !GameResources::instance) {
        engine::Log::Error("BuyComponentButton: no money to pay with");
        return;
    }
    // A price equal to the balance passes. Written as a negation, the test also refuses a price
    // that is not a number.
    if (!(finalPrice <= money->second)) {
        Refuse(&LocalizedTexts::notEnoughCreditsBuyComponent);
        return;
    }
    // The slot is found before anything changes, so a full hold costs neither the icon nor money.
    engine::GameObject* slot = componentSlotsParent ? FirstEmptySlot(*componentSlotsParent) : nullptr;
    if (!slot) {
        Refuse(&LocalizedTexts::cargoHoldFull);
        return;
    }
    if (loadoutRedDot) loadoutRedDot->SetActive(true);
    Play(successSound);
    // The name is copied now because the icon is destroyed below; it is also the value saved for
    // the slot.
    const std::string module = selectedComponentBuy->name();
    engine::Log::Trace("BuyComponentButton: bought " + module + " into " + slot->name());
    Saves::allSaves.strings[SlotKey(*slot)] = module;
    engine::Destroy(selectedComponentBuy.get());
    selectedComponentBuy.reset();
    if (disableOnSell) disableOnSell->SetActive(false);
    RebuildSlots(*slot);
    GameResources::instance->ChangeMoney(-finalPrice);
}

// Only a slot that still holds its icon is paid for, so a second press sells nothing twice.
void BuyComponentButton::Sell() {
    if (!parentObject || !IconIn(*parentObject)) {
        engine::Log::Error("BuyComponentButton: no owned module to sell");
        return;
    }
    // Checked before the saved entry is erased, so no module goes without payment.
    if (!GameResources::instance) {
        engine::Log::Error("BuyComponentButton: no money counter to pay into");
        return;
    }
    engine::Log::Trace("BuyComponentButton: selling the module in " + parentObject->name());
    if (Saves::allSaves.strings.erase(SlotKey(*parentObject)) > 0)
        engine::Log::Trace("BuyComponentButton: removed " + SlotKey(*parentObject));
    RebuildSlots(*parentObject);
    if (disableOnSell) disableOnSell->SetActive(false);
    Play(successSound);
    // This is the owned price that the icon already halved; finalPrice plays no part in a sale.
    GameResources::instance->ChangeMoney(actualPrice);
}

void BuyComponentButton::Refuse(engine::LocalizedString LocalizedTexts::*message) {
    Play(errorSound);
    if (!errorMessage) return;
    errorMessage->text = localizedTexts ? ((*localizedTexts).*message).GetLocalizedString() : std::string();
    errorMessage->gameObject().SetActive(true);
    // A second refusal within the three seconds restarts the wait, so the older routine cannot
    // hide the newer message early.
    if (refusal) StopRoutine(refusal);
    refusal = StartRoutine(HideRefusalLater());
}

engine::Routine BuyComponentButton::HideRefusalLater() {
    co_await engine::WaitForSecondsRealtime(kRefusalSeconds);
    // Cleared first, so that a later refusal does not try to stop a routine that has ended.
    refusal = {};
    if (errorMessage) errorMessage->gameObject().SetActive(false);
}

void BuyComponentButton::Play(const engine::Handle<engine::AudioSource>& sound) {
    if (sound) sound->Play();
}

}  // namespace fleet
