#pragma once
// Slots mirror the store: strings "Slot" + a slot object's name hold the name of the module
// template (or ship template) in it, and a slot makes its icon again from that key each time it
// is enabled. These helpers are shared by everything that writes such keys.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

// "Slot" + the slot's name.
std::string SlotKey(const engine::GameObject& slot);

// Writes or removes the slot's key.
void StoreSlotKey(const engine::GameObject& slot, const std::string& value);
void RemoveSlotKey(const engine::GameObject& slot);

// The one-time copy of a slot's key left in the stored settings by older versions, while the
// settings do not yet hold "ModulesSaved".
void CopyOldSlotKey(const engine::GameObject& slot);
// Marks the copy done, for good.
void MarkOldSlotKeysCopied();

// The slot's icon: its first child that is not being destroyed; nullptr when it holds none.
engine::GameObject* IconIn(const engine::GameObject& slot);

// The first child of `slots` holding neither an icon nor a stored module; nullptr when all are
// taken. A key without its icon yet (written while the slot was hidden) counts as taken, so no
// module is ever written over.
engine::GameObject* FirstEmptySlot(const engine::GameObject& slots);

// The module keys of fleet ship n, "SlotShip" + n + "Slot" + k, in the order of k.
std::vector<std::string> ModuleSlotKeys(int shipNumber);

// Makes every slot under `page` rebuild from its key: runs the disable and enable reactions
// whether the page is shown or hidden, and leaves it shown or hidden as it was. The one way to
// refresh a page after writing slot keys.
void RebuildSlots(engine::GameObject& page);

}  // namespace fleet
