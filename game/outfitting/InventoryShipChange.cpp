/*
 * Runs the loadout page: which of the ship cards is visible, the title and counters beside it, and
 * the scrapping of a selected module. Enabling the page rebuilds the holders' slots and then shows
 * the card for currentShipNumber; paging moves that number within 1 to kFleetPlaces. Showing a
 * card asks the card to recount itself, and the card's counts reach the texts through
 * UpdateMaxMissileNSGW. Scrapping goes in order: SelectModule, the popup that fixes scrapValue,
 * then the confirmation that removes the slot's key, pays and refits the ship.
 */
#include "game/outfitting/InventoryShipChange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/outfitting/ComponentStats.h"
#include "game/outfitting/ShipNameInventory.h"
#include "game/outfitting/Slots.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"

namespace fleet {

static engine::ResetHook resetInventoryShipChangeStatics([] { InventoryShipChange::instance.reset(); });

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Null both for an unset holder and for a fleet place without a ship, so callers need one check.
engine::GameObject* CardIn(const engine::Handle<engine::GameObject>& holder) {
    return holder ? IconIn(*holder) : nullptr;
}

}  // namespace

void InventoryShipChange::Awake() { instance = this; }

void InventoryShipChange::Start() {
    // Taken before a flash can change them: HighlightTextError fades back to these values, for the
    // special-weapon counter too.
    if (maxMissileModulesText) {
        defaultColor = maxMissileModulesText->color;
        defaultFontSize = static_cast<float>(maxMissileModulesText->fontSize);
    }
    increaseFontSize = defaultFontSize + 1.0f;
    HideCards();
    ShowCard(1);
}

// The holders make their cards first, so the card shown is the one the store names now.
void InventoryShipChange::OnEnable() {
    // The check waits before it looks, so it judges the page after the rebuild and ShowCard below.
    StartRoutine(CheckEmptyShip());
    for (const auto& holder : shipSlots)
        if (holder) RebuildSlots(*holder);
    HideCards();
    ShowCard(currentShipNumber);
}

// Closing the page drops an open scrap offer, so it does not reappear with the page;
// selectedModule itself is kept.
void InventoryShipChange::OnDisable() {
    Show(scrapButton, false);
    Show(scrapPopup, false);
}

void InventoryShipChange::HideCards() {
    for (const auto& holder : shipSlots)
        if (engine::GameObject* card = CardIn(holder)) card->SetActive(false);
}

bool InventoryShipChange::ShowCard(int shipNumber) {
    // Numbers count from 1 and holders from 0, so ship 3 is shipSlots[2]; anything outside the
    // list counts as no ship.
    if (shipNumber < 1 || shipNumber > static_cast<int>(shipSlots.size())) return false;
    engine::GameObject* card = CardIn(shipSlots[shipNumber - 1]);
    if (!card) return false;
    card->SetActive(true);
    if (auto* ship = card->GetComponent<ShipNameInventory>()) ShowCard(*ship);
    return true;
}

void InventoryShipChange::ShowCard(ShipNameInventory& card) {
    Write(shipNameText, card.shipController ? card.shipController->shipName : std::string());
    card.UpdateMissilesAndSGWCount();
}

engine::Routine InventoryShipChange::CheckEmptyShip() {
    // Real time, so the wait also ends while the game is paused.
    co_await engine::WaitForSecondsRealtime(kEmptyShipDelay);
    Write(componentName, "");
    for (const auto& holder : shipSlots) {
        engine::GameObject* card = CardIn(holder);
        // HideCards leaves the other cards inactive, so the active one is the card on show.
        auto* ship = card && card->activeSelf() ? card->GetComponent<ShipNameInventory>() : nullptr;
        if (!ship) continue;
        ShowCard(*ship);
        Show(emptyShip, false);
        co_return;
    }
    Show(emptyShip, true);
    Write(shipNameText, "");
}

// Leaves currentShipNumber alone; the paging handlers update it after the call.
void InventoryShipChange::ShowPage(int shipNumber) {
    HideCards();
    Show(emptyShip, false);
    if (ShowCard(shipNumber)) return;
    Write(shipNameText, "");
    Show(emptyShip, true);
}

void InventoryShipChange::OnClickNext() {
    if (currentShipNumber >= kFleetPlaces) return;
    ShowPage(currentShipNumber + 1);
    ++currentShipNumber;
    // Having moved forward there is a page behind, so prev shows; going from 2 to 3 also hides
    // next.
    Show(prev, true);
    if (currentShipNumber == kFleetPlaces) Show(next, false);
}

void InventoryShipChange::OnClickPrev() {
    if (currentShipNumber <= 1) return;
    ShowPage(currentShipNumber - 1);
    --currentShipNumber;
    Show(next, true);
    if (currentShipNumber == 1) Show(prev, false);
}

// With 2 missile modules and a limit of 4 the text is the localized label followed by " (2/4)".
void InventoryShipChange::UpdateMaxMissileNSGW(const ShipNameInventory& card) {
    Write(maxMissileModulesText, maxMissileModulesLocalized.GetLocalizedString() + " (" +
                                     std::to_string(card.missileCount) + "/" + std::to_string(card.maxMissiles) + ")");
    Write(maxSGWModulesText, maxSGWModulesLocalized.GetLocalizedString() + " (" + std::to_string(card.SGWCount) +
                                 "/" + std::to_string(card.maxSGW) + ")");
}

// Unscaled time, so it runs while the page holds the game paused.
engine::Routine InventoryShipChange::HighlightTextError(engine::Handle<engine::Text> counter) {
    if (!counter) co_return;
    // Font sizes are whole numbers. From 15 back to 14, halfway gives 14.5, which rounds to 15, so
    // the size drops just after the middle of the flash.
    const auto fontSize = [](float size) { return static_cast<int>(std::lround(size)); };
    counter->fontSize = fontSize(increaseFontSize);
    counter->color = redColor;
    float t = 0.0f;
    while (t < kHighlightSeconds) {
        co_await engine::NextFrame{};
        // The text may have been destroyed while the routine was suspended.
        if (!counter) co_return;
        t += engine::Time::unscaledDeltaTime();
        counter->color = engine::Color::Lerp(redColor, defaultColor, t / kHighlightSeconds);
        // The last frame can carry t past kHighlightSeconds; the cap keeps the size from sinking
        // below the default.
        counter->fontSize = fontSize(increaseFontSize + (defaultFontSize - increaseFontSize) * std::min(t / kHighlightSeconds, 1.0f));
    }
    counter->color = defaultColor;
    counter->fontSize = fontSize(defaultFontSize);
}

void InventoryShipChange::SelectModule(ComponentStats& icon) {
    selectedModule = &icon;
    Show(scrapButton, true);
}

void InventoryShipChange::OnClickScrapButton() {
    if (!selectedModule) {
        engine::Log::Error("InventoryShipChange: no module selected to scrap");
        return;
    }
    // Half the price with the fraction dropped: 101 gives 50. The confirmation pays this stored
    // value.
    scrapValue = selectedModule->actualPrice / 2;
    Show(scrapPopup, true);
    Write(scrapModuleName, selectedModule->fullModuleName);
    Write(scrapMessage, scrapThisModuleForLocalized.GetLocalizedString() + " " + std::to_string(scrapValue));
}

// A module scrapped from a ship's slot leaves that ship at once: it was paid for.
void InventoryShipChange::OnClickConfirmScrap() {
    Show(scrapPopup, false);
    Show(descriptionNStats, false);
    Write(componentName, "");
    Show(scrapButton, false);
    ComponentStats* icon = selectedModule.get();
    // Cleared before the checks, so a second confirmation finds nothing to scrap.
    selectedModule.reset();
    engine::Transform* slot = icon ? icon->transform().parent() : nullptr;
    if (!slot || icon->gameObject().isBeingDestroyed()) {
        engine::Log::Error("InventoryShipChange: the module to scrap is no longer in a slot");
        return;
    }
    // The key must go before the rebuild: a ship slot enabled with an icon but no key destroys the
    // icon, while a remaining key would keep it.
    RemoveSlotKey(slot->gameObject());
    if (GameResources::instance) GameResources::instance->ChangeMoney(static_cast<float>(scrapValue));
    RebuildSlots(slot->gameObject());
    // Slot, card, holder: the holder's name, such as "Ship2Slot", tells which ship to refit.
    engine::Transform* card = slot->parent();
    engine::Transform* holder = card ? card->parent() : nullptr;
    if (holder && FirstMonoScript::instance) FirstMonoScript::instance->ChangeTurretsInShips(holder->gameObject().name());
}

}  // namespace fleet
