/*
 * Keeps a ship card's missile and special-weapon counts and checks them against the ship's limits
 * when a module is dropped or swapped. The counts are a snapshot of the icons on the card, so they
 * must be taken again after icons move, or the next check uses old numbers. A limit that refuses a
 * module flashes its counter on the loadout page.
 */
#include "game/outfitting/ShipNameInventory.h"

#include "game/outfitting/DragDrop.h"

namespace fleet {

namespace {

int Flag(bool value) { return value ? 1 : 0; }

}  // namespace

void ShipNameInventory::Awake() { inventoryShipChange = GetComponentInParent<InventoryShipChange>(true); }

// The shared pointer names the card enabled last.
void ShipNameInventory::OnEnable() { DragDrop::shipNameInventoryStatic = this; }

void ShipNameInventory::Start() { UpdateMissilesAndSGWCount(); }

void ShipNameInventory::UpdateMissilesAndSGWCount() {
    missileCount = 0;
    SGWCount = 0;
    for (const DragDrop* icon : GetComponentsInChildren<DragDrop>()) {
        missileCount += Flag(icon->isMissile);
        SGWCount += Flag(icon->isSGW);
    }
    if (inventoryShipChange) inventoryShipChange->UpdateMaxMissileNSGW(*this);
}

bool ShipNameInventory::AcceptDrop(const DragDrop& icon) {
    // An icon of neither kind is turned down without a flash, since no limit refused it.
    if (!icon.isMissile && !icon.isSGW) return false;
    const bool missilesFit = !icon.isMissile || missileCount < maxMissiles;
    const bool specialWeaponsFit = !icon.isSGW || SGWCount < maxSGW;
    if (missilesFit && specialWeaponsFit) return true;
    Highlight(!missilesFit, !specialWeaponsFit);
    return false;
}

bool ShipNameInventory::AcceptDropSwap(const DragDrop& icon, const DragDrop& otherIcon) {
    // These are net changes: what comes into the ship minus what leaves it. With 2 of 2 missiles
    // aboard, missile for missile changes nothing and fits, while a missile for another module
    // gives 3 and is refused. If neither icon is in a ship, the result is false.
    int missiles = 0;
    int specialWeapons = 0;
    if (icon.insideShipSlotInventory) {
        missiles = Flag(otherIcon.isMissile) - Flag(icon.isMissile);
        specialWeapons = Flag(otherIcon.isSGW) - Flag(icon.isSGW);
    } else if (otherIcon.insideShipSlotInventory) {
        missiles = Flag(icon.isMissile) - Flag(otherIcon.isMissile);
        specialWeapons = Flag(icon.isSGW) - Flag(otherIcon.isSGW);
    }
    const bool missilesFit = missileCount + missiles <= maxMissiles;
    const bool specialWeaponsFit = SGWCount + specialWeapons <= maxSGW;
    const bool inAShip = icon.insideShipSlotInventory || otherIcon.insideShipSlotInventory;
    if (inAShip && missilesFit && specialWeaponsFit) return true;
    Highlight(!missilesFit, !specialWeaponsFit);
    return false;
}

void ShipNameInventory::Highlight(bool missiles, bool specialWeapons) {
    InventoryShipChange* page = inventoryShipChange.get();
    // This check also covers RestartHighlight, which uses the page pointer without testing it.
    if (!page) return;
    if (missiles) RestartHighlight(missileHighlight, page->maxMissileModulesText);
    if (specialWeapons) RestartHighlight(SGWHighlight, page->maxSGWModulesText);
}

// A second refusal starts the flash again from its enlarged red state.
void ShipNameInventory::RestartHighlight(RoutineHandle& running, const engine::Handle<engine::Text>& counter) {
    if (running) StopRoutine(running);
    running = StartRoutine(inventoryShipChange->HighlightTextError(counter));
}

}  // namespace fleet
