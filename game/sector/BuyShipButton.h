#pragma once
// The fleet roster: the player's warships and the escort freighter by fleet slot, kept across
// scene loads. The component sits on the ship shop's buy-and-sell button; when the sector starts it
// places the fleet's waypoint group and spawns the fleet from the save into its formation slots.
// Pressed, it buys the pressed station card's ship into the first free fleet place, made at the
// station with two default guns, or sells the pressed own ship, its modules going to the cargo.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/combat/ShipController.h"
#include "game/sector/ShipSelection.h"
#include "game/state/LocalizedTexts.h"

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

    // The bought ship's two default modules.
    static inline const std::string kDefaultModule = "Laser1";

    // The template SpawnShip copies.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, selectedShipMain);
    // The pressed card's sale value and purchase price.
    ENGINE_FIELD(float, actualPrice, 0.0f);
    ENGINE_FIELD(float, finalPrice, 0.0f);
    // The button buys (and SpawnShip spawns a bought ship); otherwise it sells.
    ENGINE_FIELD(bool, isBuying, false);
    // The fleet place of the own ship to sell, and its fleet slot 1 to 3.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, sellShipSlot);
    ENGINE_FIELD(std::int32_t, shipNumber, 0);
    // The ship shop's fleet places "Ship1Slot" to "Ship3Slot", in order.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, ShipSlotsParentSell);
    // The cargo slots, in order.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, inventorySlotParent);
    ENGINE_FIELD(engine::Handle<engine::Text>, errorMessage);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    // A sale's fitted modules and the empty cargo slots to take them.
    ENGINE_FIELD(std::int32_t, numberOfPlayerComponents, 0);
    ENGINE_FIELD(std::int32_t, numberOfAvailableSpace, 0);
    // The ship shop page, four levels above the button.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, shipCommons);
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
    // Buys or sells, as armed by the last ship card pressed.
    void OnClickBuyShip();
    ENGINE_METHOD(OnClickBuyShip);

    void Start() override;

private:
    static constexpr float kBehindSlot = 25.0f;
    static constexpr int kInterceptDistance = 350;
    static constexpr int kInterceptSpread = 50;
    static constexpr float kInterceptAllySpawnDistance = 300.0f;
    static constexpr int kFullTurn = 360;
    // The ship a new game starts with, and the stand-in for a warship of a template that is gone.
    static constexpr const char* kNewGameShip = "Ship2";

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

    // The ship shop.
    static constexpr int kShopPageLevelsUp = 4;
    void FindShipCommons();
    void BuyShip();
    void BuyInto(engine::GameObject& place, const engine::GameObject& card, int fleetNumber);
    void SellShip();
    void RemoveSoldShip(ShipController& ship);
    void MoveModulesToCargo(const std::vector<std::string>& moduleKeys);
    void RebuildOutfittingSlots();
    void ShowError(engine::LocalizedString LocalizedTexts::*message);
    static void Play(const engine::Handle<engine::AudioSource>& sound);
    // The fleet slot of "Ship1Slot" to "Ship3Slot"; 0 for any other name.
    static int FleetNumberOfPlace(const std::string& placeName);
    static int WarshipCount();
    // The hostile force's arrival scene before the story's pirate attack: the fleet waits unseen.
    static bool HoldsFleetForArrival();
};

}  // namespace fleet
