#include "game/outfitting/SlotInventory.h"

#include "engine/core/Log.h"
#include "game/outfitting/Slots.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/Saves.h"

namespace fleet {

engine::GameObject* SlotInventory::ModuleTemplate(const std::string& name) {
    const DoNotDestroy* catalogue = DoNotDestroy::instance.get();
    if (!catalogue) return nullptr;
    for (const auto& icon : catalogue->inventoryNShopModulePrefabs)
        if (icon && icon->name() == name) return icon.get();
    return nullptr;
}

void SlotInventory::OnEnable() {
    const auto& strings = Saves::allSaves.strings;
    const auto key = strings.find(SlotKey(gameObject()));
    engine::GameObject* icon = IconIn(gameObject());
    if (icon && key != strings.end() && key->second == icon->name()) return;
    if (icon) DestroyIcons();
    if (key != strings.end()) MakeIcon(key->second);
}

void SlotInventory::DestroyIcons() {
    for (const auto& child : gameObject().childObjects()) engine::Destroy(child.get());
}

// A key naming no module leaves the slot empty and stays, so nothing the save holds is lost.
void SlotInventory::MakeIcon(const std::string& moduleName) {
    engine::GameObject* found = ModuleTemplate(moduleName);
    if (!found) {
        engine::Log::Error("SlotInventory: no module icon named \"" + moduleName + "\" for " + gameObject().name());
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*found, &transform());
    copy->SetName(found->name());
    copy->transform().SetLocalPosition(engine::Vector3{});
}

}  // namespace fleet
