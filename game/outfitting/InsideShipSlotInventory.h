#pragma once
// Module slot k of fleet ship n's card on the loadout page. It is renamed "Ship" + n + "Slot" + k
// when it wakes, so its key "SlotShip" + n + "Slot" + k is the one the ship's k-th mount reads.
// A drop is taken when the module's kind fits the slot, the module is researched and the ship's
// missile and special-weapon limits allow it; the ship is refitted at once.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "game/outfitting/ComponentCommons.h"
#include "game/outfitting/InventoryShipChange.h"
#include "game/outfitting/ShipNameInventory.h"

namespace fleet {

class DragDrop;

class InsideShipSlotInventory : public engine::Component {
    ENGINE_COMPONENT(InsideShipSlotInventory, engine::Component)
public:
    // "1" to "3" under the holders "Ship1Slot" to "Ship3Slot"; empty elsewhere.
    ENGINE_FIELD(std::string, slotNumber);
    ENGINE_FIELD(std::string, shipSlotName);
    ENGINE_FIELD(bool, isWeaponSlot, false);
    ENGINE_FIELD(bool, isWeaponOrSGWSlot, false);
    ENGINE_FIELD(bool, isUtilitySlot, false);
    ENGINE_FIELD(bool, isFighterSlot, false);
    ENGINE_FIELD(bool, isUpgradeSlot, false);
    // The slot's place among its siblings, from 1.
    ENGINE_FIELD(std::int32_t, siblingIndex, 0);
    ENGINE_FIELD(engine::Handle<ComponentCommons>, componentCommons);
    ENGINE_FIELD(engine::Handle<ShipNameInventory>, shipNameInventory);
    ENGINE_FIELD(engine::Handle<InventoryShipChange>, inventoryShipChange);

    // Whether the slot takes modules of the icon's kind.
    bool Takes(const DragDrop& icon) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;
    void OnDrop(engine::PointerEventData& e) override;

private:
    void Rename();
    void CheckKind(engine::GameObject& made);
};

}  // namespace fleet
