#pragma once
// One ship's card on the loadout page: the ship it stands for, how many missile and how many
// special-weapon modules that ship may carry, and the counts last taken from the icons on the
// card. The limit tests decide whether a module may go into, or be exchanged onto, the ship.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/combat/ShipController.h"
#include "game/outfitting/InventoryShipChange.h"

namespace fleet {

class DragDrop;

class ShipNameInventory : public engine::Component {
    ENGINE_COMPONENT(ShipNameInventory, engine::Component)
public:
    // The card's ship template; its name titles the card.
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    ENGINE_FIELD(std::int32_t, maxMissiles, 0);
    ENGINE_FIELD(std::int32_t, maxSGW, 0);
    ENGINE_FIELD(std::int32_t, missileCount, 0);
    ENGINE_FIELD(std::int32_t, SGWCount, 0);
    ENGINE_FIELD(engine::Handle<InventoryShipChange>, inventoryShipChange);

    // Counts the active module icons on the card and rewrites the page's counters.
    void UpdateMissilesAndSGWCount();
    // Whether one more icon fits the limits; a refusal flashes the counters that refused it.
    bool AcceptDrop(const DragDrop& icon);
    // Whether the ship may lose one of the two icons (the one in this card's slot) and gain the other.
    bool AcceptDropSwap(const DragDrop& icon, const DragDrop& otherIcon);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Highlight(bool missiles, bool specialWeapons);
    void RestartHighlight(RoutineHandle& running, const engine::Handle<engine::Text>& counter);
    RoutineHandle missileHighlight;
    RoutineHandle SGWHighlight;
};

}  // namespace fleet
