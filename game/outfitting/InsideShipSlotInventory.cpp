#include "game/outfitting/InsideShipSlotInventory.h"

#include "engine/core/Log.h"
#include "game/outfitting/DragDrop.h"
#include "game/outfitting/SlotInventory.h"
#include "game/outfitting/Slots.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

// The card holder names and the fleet ship each stands for.
std::string FleetNumberOfHolder(const std::string& holder) {
    for (const char* number : {"1", "2", "3"})
        if (holder == std::string("Ship") + number + "Slot") return number;
    return "";
}

}  // namespace

void InsideShipSlotInventory::Awake() {
    componentCommons = GetComponentInParent<ComponentCommons>(true);
    shipNameInventory = GetComponentInParent<ShipNameInventory>(true);
    inventoryShipChange = GetComponentInParent<InventoryShipChange>(true);
    engine::Transform* card = transform().parent();
    engine::Transform* holder = card ? card->parent() : nullptr;
    shipSlotName = holder ? holder->gameObject().name() : "";
    slotNumber = FleetNumberOfHolder(shipSlotName);
    siblingIndex = transform().GetSiblingIndex() + 1;
    Rename();
    CopyOldSlotKey(gameObject());
}

void InsideShipSlotInventory::Rename() {
    gameObject().SetName("Ship" + slotNumber + "Slot" + std::to_string(siblingIndex));
}

// An icon already in the slot stays whatever the key says: during an exchange the key names the
// new module before the gliding one has left.
void InsideShipSlotInventory::OnEnable() {
    Rename();
    const auto& strings = Saves::allSaves.strings;
    const auto key = strings.find(SlotKey(gameObject()));
    engine::GameObject* icon = IconIn(gameObject());
    if (key != strings.end() && !icon) {
        engine::GameObject* made = SlotInventory::MakeIcon(gameObject(), key->second, "InsideShipSlotInventory");
        if (made) CheckKind(*made);
        return;
    }
    if (key == strings.end() && icon) engine::Destroy(icon);
}

// A save may put a module in a slot of the wrong kind: it goes to the first free cargo slot, or
// stays where it is when the hold is full, so nothing is lost.
void InsideShipSlotInventory::CheckKind(engine::GameObject& made) {
    const DragDrop* icon = made.GetComponent<DragDrop>();
    if (!icon || Takes(*icon)) return;
    engine::GameObject* cargo = inventoryShipChange ? inventoryShipChange->cargoSlots.get() : nullptr;
    engine::GameObject* free = cargo ? FirstEmptySlot(*cargo) : nullptr;
    if (!free) {
        engine::Log::Error("InsideShipSlotInventory: " + made.name() + " does not fit " + gameObject().name() +
                           " and the cargo is full");
        return;
    }
    engine::Log::Error("InsideShipSlotInventory: " + made.name() + " does not fit " + gameObject().name() +
                       "; moved to " + free->name());
    StoreSlotKey(*free, made.name());
    RemoveSlotKey(gameObject());
    engine::Destroy(&made);
    RebuildSlots(*free);
    if (FirstMonoScript::instance) FirstMonoScript::instance->ChangeTurretsInShips(shipSlotName);
}

// A slot left empty drops its key; not while its icon is only being dragged out of it.
void InsideShipSlotInventory::OnDisable() {
    if (!IconIn(gameObject()) && !DragDrop::IsDraggedOutOf(gameObject())) RemoveSlotKey(gameObject());
}

void InsideShipSlotInventory::OnTransformChildrenChanged() {
    engine::GameObject* icon = IconIn(gameObject());
    if (auto* drag = icon ? icon->GetComponent<DragDrop>() : nullptr) drag->insideShipSlotInventory = this;
}

bool InsideShipSlotInventory::Takes(const DragDrop& icon) const {
    if ((isWeaponSlot || isWeaponOrSGWSlot) && (icon.isWeapon || icon.isSGW)) return true;
    if (isUtilitySlot && icon.isUtility) return true;
    if (isFighterSlot && icon.isFighter) return true;
    return isUpgradeSlot && icon.isUpgrade;
}

void InsideShipSlotInventory::OnDrop(engine::PointerEventData& e) {
    if (!e.pointerDrag || IconIn(gameObject())) return;
    DragDrop* icon = DroppedIcon(e);
    if (!icon || !icon->onBeginDragParent || !Takes(*icon)) return;
    if (!icon->isResearched) {
        icon->ShowResearchError();
        return;
    }
    if (icon->isMissile || icon->isSGW) {
        if (!shipNameInventory || !shipNameInventory->AcceptDrop(*icon)) return;
    }
    icon->dropAccepted = true;
    RemoveSlotKey(*icon->onBeginDragParent);
    icon->transform().SetParent(&transform(), true);
    StoreSlotKey(gameObject(), IconIn(gameObject())->name());
    if (FirstMonoScript::instance) FirstMonoScript::instance->ChangeTurretsInShips(shipSlotName);
}

}  // namespace fleet
