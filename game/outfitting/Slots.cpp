#include "game/outfitting/Slots.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/platform/Settings.h"
#include "game/state/Saves.h"

namespace fleet {

std::string SlotKey(const engine::GameObject& slot) { return "Slot" + slot.name(); }

void StoreSlotKey(const engine::GameObject& slot, const std::string& value) {
    Saves::allSaves.strings[SlotKey(slot)] = value;
}

void RemoveSlotKey(const engine::GameObject& slot) { Saves::allSaves.strings.erase(SlotKey(slot)); }

namespace {
const char* const kModulesSavedSetting = "ModulesSaved";
}  // namespace

void CopyOldSlotKey(const engine::GameObject& slot) {
    const std::string key = SlotKey(slot);
    if (engine::Settings::HasKey(kModulesSavedSetting) || !engine::Settings::HasKey(key)) return;
    Saves::SetString(key);
}

void MarkOldSlotKeysCopied() {
    if (!engine::Settings::HasKey(kModulesSavedSetting)) engine::Settings::SetString(kModulesSavedSetting, "True");
}

engine::GameObject* IconIn(const engine::GameObject& slot) {
    for (const auto& child : slot.childObjects())
        if (!child->isBeingDestroyed()) return child.get();
    return nullptr;
}

engine::GameObject* FirstEmptySlot(const engine::GameObject& slots) {
    for (const auto& slot : slots.childObjects())
        if (!IconIn(*slot) && !Saves::allSaves.strings.contains(SlotKey(*slot))) return slot.get();
    return nullptr;
}

std::vector<std::string> ModuleSlotKeys(int shipNumber) {
    const std::string prefix = "SlotShip" + std::to_string(shipNumber) + "Slot";
    std::vector<std::pair<long, std::string>> found;
    for (const auto& [key, value] : Saves::allSaves.strings) {
        if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 6) continue;
        const std::string number = key.substr(prefix.size());
        if (!std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
        found.emplace_back(std::stol(number), key);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> keys;
    for (auto& entry : found) keys.push_back(std::move(entry.second));
    return keys;
}

void RebuildSlots(engine::GameObject& page) {
    const bool shown = page.activeSelf();
    page.SetActive(!shown);
    page.SetActive(shown);
}

}  // namespace fleet
