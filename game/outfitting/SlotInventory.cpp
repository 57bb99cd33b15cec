#include "game/outfitting/SlotInventory.h"

#include "engine/core/Log.h"
#include "game/outfitting/DragDrop.h"
#include "game/outfitting/Slots.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

namespace fleet {

engine::GameObject* SlotInventory::ModuleTemplate(const std::string& name) {
    const DoNotDestroy* catalogue = DoNotDestroy::instance.get();
    if (!catalogue) return nullptr;
    for (const auto& icon : catalogue->inventoryNShopModulePrefabs)
        if (icon && icon->name() == name) return icon.get();
    return nullptr;
}

// A key naming no module leaves the slot empty and stays, so nothing the save holds is lost.
engine::GameObject* SlotInventory::MakeIcon(engine::GameObject& slot, const std::string& moduleName,
                                            const std::string& owner) {
    if (!DoNotDestroy::instance) {
        engine::Log::Warning(owner + ": no DoNotDestroy catalogue for " + slot.name());
        return nullptr;
    }
    engine::GameObject* found = ModuleTemplate(moduleName);
    if (!found) {
        engine::Log::Error(owner + ": no module icon named \"" + moduleName + "\" for " + slot.name());
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*found, &slot.transform());
    copy->SetName(found->name());
    copy->transform().SetLocalPosition(engine::Vector3{});
    return copy;
}

void SlotInventory::Awake() { CopyOldSlotKey(gameObject()); }

void SlotInventory::Start() { MarkOldSlotKeysCopied(); }

void SlotInventory::OnEnable() {
    const auto& strings = Saves::allSaves.strings;
    const auto key = strings.find(SlotKey(gameObject()));
    engine::GameObject* icon = IconIn(gameObject());
    if (icon && key != strings.end() && key->second == icon->name()) return;
    if (icon) DestroyIcons();
    if (key != strings.end()) MakeIcon(gameObject(), key->second, "SlotInventory");
}

void SlotInventory::DestroyIcons() {
    for (const auto& child : gameObject().childObjects()) engine::Destroy(child.get());
}

void SlotInventory::OnTransformChildrenChanged() {
    engine::GameObject* icon = IconIn(gameObject());
    if (auto* drag = icon ? icon->GetComponent<DragDrop>() : nullptr) drag->insideShipSlotInventory.reset();
}

// Cargo takes any module, researched or not; the ship it came from is refitted without it.
void SlotInventory::OnDrop(engine::PointerEventData& e) {
    if (!e.pointerDrag || IconIn(gameObject())) return;
    DragDrop* icon = DroppedIcon(e);
    if (!icon || !icon->onBeginDragParent) return;
    icon->dropAccepted = true;
    engine::Transform* source = icon->onBeginDragParent->transform().parent();
    engine::Transform* holder = source ? source->parent() : nullptr;
    droppedObjectParentName = holder ? holder->gameObject().name() : "";
    RemoveSlotKey(*icon->onBeginDragParent);
    icon->transform().SetParent(&transform(), true);
    StoreSlotKey(gameObject(), IconIn(gameObject())->name());
    if (FirstMonoScript::instance) FirstMonoScript::instance->ChangeTurretsInShips(droppedObjectParentName);
}

}  // namespace fleet
