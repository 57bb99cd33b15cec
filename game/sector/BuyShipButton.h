#pragma once
// The fleet roster: the player's warships and the escort freighter by fleet slot, kept across
// scene loads. The component sits on the ship shop's buy button; when the sector starts it places
// the fleet's waypoint group and spawns the fleet from the save into its formation slots.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/combat/ShipController.h"
#include "game/sector/ShipSelection.h"

namespace fleet {

class BuyShipButton : public engine::Component {
    ENGINE_COMPONENT(BuyShipButton, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;

    static inline engine::Handle<ShipController> ship1SC;
    static inline engine::Handle<ShipController> ship2SC;
    static inline engine::Handle<ShipController> ship3SC;
    static inline engine::Handle<ShipController> ship4SC;
    // Every ship of the fleet.
    static inline std::vector<engine::Handle<ShipController>> allSC;

    // What a ship of that class is worth: its pools and, weighted, its speeds and slots.
    static float GetShipValue(const ShipData& data);

    // The roster static of fleet slot 1 to 4; empty for any other number.
    static engine::Handle<ShipController>& RosterSlot(int shipNumber);
    static engine::Handle<ShipController> ShipInSlot(int shipNumber);

    // The template SpawnShip copies.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, selectedShipMain);
    // SpawnShip is spawning a bought ship.
    ENGINE_FIELD(bool, isBuying, false);
    // Every warship template a player can own, and the escort freighters, matched by object name.
    ENGINE_FIELD(Templates, shipPrefabs);
    ENGINE_FIELD(Templates, freighterPrefabs);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, inventoryPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, panelMiddle);
    ENGINE_FIELD(engine::Handle<engine::Camera>, cam);
    ENGINE_FIELD(engine::Handle<Waypoints>, waypoints);
    // Written by the sector's spawner when it wakes.
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    ENGINE_FIELD(engine::Handle<StationSpawner>, stationSpawner);
    ENGINE_FIELD(engine::Handle<ShipSelection>, shipSelection);
    ENGINE_FIELD(engine::Handle<Intercept>, intercept);

    // The fleet spawn, once per sector scene, when the spawner starts.
    void SpawnInStart();
    // Copies `selectedShipMain` into fleet slot `shipNumb` (1 to 4) with the slot `shipWPPos`.
    void SpawnShip(engine::Transform* shipWPPos, int shipNumb);

private:
    static constexpr float kBehindSlot = 25.0f;
    static constexpr int kInterceptDistance = 350;
    static constexpr int kInterceptSpread = 50;
    static constexpr float kInterceptAllySpawnDistance = 300.0f;
    static constexpr int kFullTurn = 360;

    void TakeSceneParts();
    void PlaceWaypointGroup();
    void PlaceGroupForIntercept(engine::Transform& group);
    void PlaceGroupAtRandom(engine::Transform& group);
    void SpawnFleet();
    void SpawnSavedFleet();
    void SpawnNewGameFleet();
    void ReattachPlacedFleet();
    bool SpawnFromKey(int shipNumber, const Templates& templates);
    void UnlockHyperDriveOnce();
    void PlaceAtStation(ShipController& ship);
    static void PlaceBehindSlot(engine::GameObject& ship, const engine::Transform& slot);
    static engine::GameObject* FindTemplate(const Templates& templates, const std::string& name);
    // The hostile force's arrival scene before the story's pirate attack: the fleet waits unseen.
    static bool HoldsFleetForArrival();
};

}  // namespace fleet
