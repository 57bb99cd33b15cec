/*
 * Brings a fleet slot's card into line with the save store whenever the slot is enabled. A missing
 * key removes the card; a present key leads by name to a catalogue template, which is copied into
 * the slot.
 */
#include "game/outfitting/ShipSlotInventory.h"

#include "engine/core/Log.h"
#include "game/outfitting/Slots.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/Saves.h"

namespace fleet {

engine::GameObject* ShipSlotInventory::CardTemplate(const std::string& name) {
    const DoNotDestroy* catalogue = DoNotDestroy::instance.get();
    if (!catalogue) return nullptr;
    for (const auto& card : catalogue->allInventoryShipCards)
        if (card && card->name() == name) return card.get();
    return nullptr;
}

void ShipSlotInventory::OnEnable() {
    const auto& strings = Saves::allSaves.strings;
    const auto key = strings.find(SlotKey(gameObject()));
    engine::GameObject* card = IconIn(gameObject());
    if (key == strings.end()) {
        if (card) engine::Destroy(card);
        return;
    }
    // A card already in the slot stays, so enabling the page again does not stack a second copy on
    // it.
    if (card) return;
    if (!DoNotDestroy::instance) {
        engine::Log::Warning("ShipSlotInventory: no DoNotDestroy catalogue for " + gameObject().name());
        return;
    }
    engine::GameObject* found = CardTemplate(key->second);
    if (!found) {
        engine::Log::Error("ShipSlotInventory: no ship card named \"" + key->second + "\" for " + gameObject().name());
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*found, &transform());
    // The copy takes the template's name, and the zero local position puts it at the slot's
    // origin.
    copy->SetName(found->name());
    copy->transform().SetLocalPosition(engine::Vector3{});
}

}  // namespace fleet
