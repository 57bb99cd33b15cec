#pragma once
// The galaxy map's panel. Pressing a node shows the sector's name and owner, asks whether the fleet
// can reach it over the link graph, draws the route and prices each hop by the size of the fleet;
// the reachable node it keeps is the travel target. The jump button turns target and price into a
// departure. The panel also shows a job offer's target, toggles the station-level labels and
// rebuilds the link graph.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/galaxy/AILerp.h"
#include "game/sector/NavMenu.h"
#include "game/state/LocalizedTexts.h"

namespace fleet {

class MapNodes;

class TargetMover : public engine::Component {
    ENGINE_COMPONENT(TargetMover, engine::Component)
public:
    // A hop this long or shorter costs nothing; longer ones cost their length times this per ship.
    static constexpr float kFreeHopLength = 1.0f;
    static constexpr float kHopPricePerUnitAndShip = 6.0f;
    // The route is read this long after the destination moved, once the marker's search has
    // answered.
    static constexpr float kDrawPathDelay = 0.05f;
    static constexpr float kShowMissionDelay = 0.1f;
    // The fleet's waypoint group moves this far out along the leaving direction.
    static constexpr float kLeavingDistance = 600.0f;
    // The hyper-jump page follows the press of the jump button after this much real time.
    static constexpr float kHyperJumpPageDelay = 0.5f;

    // The node on which the fleet stands.
    ENGINE_FIELD(engine::Handle<engine::Transform>, currentMapNodeTransform);
    // The price of each hop of the priced route, in flight order.
    ENGINE_FIELD(std::vector<float>, jumpCosts);
    // The whole route's price, a whole number.
    ENGINE_FIELD(float, jumpCost, 0.0f);
    ENGINE_FIELD(engine::Handle<engine::Text>, jumpCostText);
    // The selected sector's title.
    ENGINE_FIELD(engine::Handle<engine::Text>, sectorName);
    // The node information panel.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, panel);
    // The jump button.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, moveButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, NotReachableText);
    ENGINE_FIELD(engine::Handle<engine::Image>, selectedFactionIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction1Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction2Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, pirateIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, VXIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, unknownIcon);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    // The station-level labels of every node, shown and hidden together; each node adds its own.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, mapNodesStationLevel);
    ENGINE_FIELD(bool, isStationLevelsVisible, false);
    // The scene's bloom, off while the map is open when the player has bloom on.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, postProcessingObject);
    // The fleet marker.
    ENGINE_FIELD(engine::Handle<AILerp>, aILerp);

    // A departure from the sector is under way.
    ENGINE_FIELD(bool, isPreparingHyperJump, false);
    // Fleet ships still to jump during a departure.
    ENGINE_FIELD(std::int32_t, tempShipCount, 0);
    // The direction in which the fleet leaves; the waypoint group moves along it.
    ENGINE_FIELD(engine::Vector3, targetDirEnter);
    // The fleet's waypoint group.
    ENGINE_FIELD(engine::Handle<engine::Transform>, waypointTransform);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, notEnoughCreditForJump);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    // Stops presses on the map while the fleet's flight starts.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, clickBlock);
    ENGINE_FIELD(engine::Handle<NavMenu>, navMenu);
    // Objects hidden while the map serves a departure.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, disableOnHyperJumpPage);
    // Asks before a departure abandons the sector's mission.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, quitMissionConfirmationMsg);
    // The fleet's command panels, moved onto the hyper-jump page while the ships prepare to jump.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, selectedShipOptions);
    // An overlay on the in-game page: the panel of a departure under fire, with its cancel.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, hyperJumpPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, inGamePage);

    // The map direction from the sector being entered back toward the one the fleet came from.
    static inline engine::Vector3 targetDirExit;

    // The node last pressed, reachable or not.
    engine::Handle<MapNodes> selectedNode;

    // The map button of the node that the job board's shown offer leads to; the board sets it.
    std::function<engine::Button*()> shownOfferNodeButton;

    // Bound to every node's button: acts on the node whose button was just pressed.
    void Draw();
    ENGINE_METHOD(Draw);
    // Puts the panel on the pressed node, which the marker's route then leads to.
    void UpdateTargetPosition();
    // Prices the route again; the marker calls it at take-off.
    void StartDrawPath();
    // Rebuilds the link graph with the link distance in force.
    void ScanGraph();
    ENGINE_METHOD(ScanGraph);
    // Presses, on the map, the node of the offer the job board shows.
    void ShowMissionOnMap();
    ENGINE_METHOD(ShowMissionOnMap);
    void ShowHideStationLevel();
    ENGINE_METHOD(ShowHideStationLevel);
    // Bound to the jump button: the departure to the travel target.
    void ConfirmMove();
    ENGINE_METHOD(ConfirmMove);
    // The quit-mission question's answers: fail the sector's mission and depart, or stay.
    void ConfirmMissionQuit();
    ENGINE_METHOD(ConfirmMissionQuit);
    void DontQuitMission();
    ENGINE_METHOD(DontQuitMission);
    // Bound to the hyper-jump page's cancel: the ships still waiting turn back and fight on.
    void CancelHyperJump();
    ENGINE_METHOD(CancelHyperJump);
    // The map's own back button, which the pause key also presses, must not close the map under a
    // flight.
    void LockMapBackButton() const;

    // The travel target: the last pressed node that can be reached and is not the current sector.
    MapNodes* TravelTarget() const;
    // The price of one hop for a fleet of that many ships.
    static float HopPrice(float length, int ships);
    // The price of each hop of a route (its points in flight order) that is longer than a free one.
    static std::vector<float> HopCosts(const std::vector<engine::Vector3>& route, int ships);
    // The whole route's price: its hops' prices summed in flight order, cut to a whole number.
    static float RouteCost(const std::vector<engine::Vector3>& route, int ships);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DrawPath();
    engine::Routine ShowMission();
    void SelectNode(MapNodes& node);
    void ShowOwnerIcon(const MapNodes& node);
    bool IsCurrentSector(const MapNodes& node) const;
    void ShowCurrentSector();
    void TakeAsTravelTarget(MapNodes& node);
    void ShowUnreachable();
    bool IsReachable(const MapNodes& node) const;
    void PriceRoute(const std::vector<engine::Vector3>& route);
    void ShowBloom(bool shown) const;

    bool CanPayJump() const;
    void RefuseUnpaidJump();
    engine::Vector3 LeavingDirection() const;
    void MoveWaypointsAhead();
    static bool IsContested();
    void SendShipsToJump();
    engine::Routine InvokeBackButton();
    void CalmDeparture();
    void FailSectorMission();

    engine::Handle<engine::LineRenderer> lineRenderer;
    engine::Handle<MapNodes> selectedMapNode;
};

}  // namespace fleet
