#pragma once
// The fleet selection of a sector scene: which of the four fleet slots are selected, and the
// keyboard, mouse and touch input that changes the selection, gives move orders and glides the
// camera. Sits on the page manager's object. The move orders place and turn the waypoint group.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/Waypoints.h"

namespace fleet {

class PageManager;

class ShipSelection : public engine::Component {
    ENGINE_COMPONENT(ShipSelection, engine::Component)
public:
    static inline engine::Handle<ShipSelection> instance;

    ENGINE_FIELD(bool, isShip1Selected, false);
    ENGINE_FIELD(bool, isShip2Selected, false);
    ENGINE_FIELD(bool, isShip3Selected, false);
    ENGINE_FIELD(bool, isShip4Selected, false);
    ENGINE_FIELD(engine::Handle<Waypoints>, waypointScript);
    // The ships the selection orders; may hold a ship more than once until the next order.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, selectedShips);
    ENGINE_FIELD(engine::Handle<engine::Camera>, cam);
    // The drawn rectangle: a one-unit sprite whose origin is its lower-left corner.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, selectionArea);
    ENGINE_FIELD(engine::Vector3, startPosition);
    ENGINE_FIELD(engine::Vector3, currentMousePos);
    ENGINE_FIELD(engine::Vector3, lowerLeft);
    ENGINE_FIELD(engine::Vector3, upperRight);
    // The fleet's waypoint group.
    ENGINE_FIELD(engine::Handle<engine::Transform>, waypointMainTransform);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    // The pointer is over an enemy carrier, an enemy freighter or a station.
    ENGINE_FIELD(bool, isMouseOverEnemy, false);
    // The slot and record of the player carrier on which the current press began.
    ENGINE_FIELD(engine::Handle<engine::Transform>, playerShipBelowMouseWaypoint);
    ENGINE_FIELD(engine::Handle<ShipController>, playerShipControllerBelowMouse);
    // The highlights on the ship cards.
    ENGINE_FIELD(engine::Handle<engine::Image>, ship1Selection);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship2Selection);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship3Selection);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship4Selection);
    // The double-press window, seconds of real time.
    ENGINE_FIELD(float, timeBetweenClicks, 0.25f);
    ENGINE_FIELD(std::int32_t, clickCounter1, 0);
    ENGINE_FIELD(std::int32_t, clickCounter2, 0);
    ENGINE_FIELD(std::int32_t, clickCounter3, 0);
    ENGINE_FIELD(std::int32_t, clickCounter4, 0);
    ENGINE_FIELD(std::int32_t, clickCounterWaypoint, 0);
    // The pointer has left the player carrier on which the press began.
    ENGINE_FIELD(bool, isMouseExitCalled, false);
    // The throttle of drag orders, seconds of game time.
    ENGINE_FIELD(float, nextActionTime, 0.0f);
    ENGINE_FIELD(float, period, 1.0f);
    ENGINE_FIELD(engine::Handle<engine::Button>, ship1Button);
    ENGINE_FIELD(engine::Handle<engine::Button>, ship2Button);
    ENGINE_FIELD(engine::Handle<engine::Button>, ship3Button);
    ENGINE_FIELD(engine::Handle<engine::Button>, ship4Button);

    // The page manager on the same object, taken when the selection starts.
    engine::Handle<PageManager> pageManager;
    // The camera glide started by DoubleClick, if any.
    RoutineHandle lerpCam;

    // Glides the camera to `position`, stopping the glide before.
    void DoubleClick(engine::Vector3 position);
    // Mark one player ship selected or not; the slot flags and card highlights are the caller's.
    void PlayerShipSelected(ShipController& ship);
    void PlayerShipDeselected(ShipController& ship);

    // The move order at the pointer.
    void UpdateWaypoints();
    ENGINE_METHOD(UpdateWaypoints);
    // After a purchase: the selected slots join the group and get their formation keys.
    void UpdateWPOnBuy();
    ENGINE_METHOD(UpdateWPOnBuy);
    // Re-forms the fleet where it stands when a departure is cancelled.
    void UpdateWaypointsWhenCancelJump();
    ENGINE_METHOD(UpdateWaypointsWhenCancelJump);

    // The flag, card highlight and card button of fleet slot 1 to 4.
    bool IsSlotSelected(int shipNumber) const;
    void SetSlotSelected(int shipNumber, bool selected);
    void ShowHighlight(int shipNumber, bool shown);
    engine::Handle<engine::Button> CardButton(int shipNumber) const;

    // The pointer's world point: the first touch while any is down, else the mouse.
    engine::Vector3 GetWorldPos() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr int kSlots = 4;
    static constexpr int kWaypointWindow = kSlots;
    static constexpr float kCameraGlideSeconds = 1.0f;
    static constexpr float kSlotTurnDegrees = 90.0f;

    engine::Routine CheckShips();
    engine::Routine LerpCameraPosition(engine::Vector3 target);
    engine::Routine DoubleClickKey(int shipNumber, engine::Handle<engine::Button> button, engine::Vector3 shipPosition);
    engine::Routine DoubleClickWaypoint();

    std::int32_t& Counter(int window);
    bool OverInterface() const;
    bool IsDeparting() const;
    void NumberKeys();
    void LeftDoubleClick();
    void MoveOrderClicks();
    void Press();
    void Hold();
    void DragSlot();
    void ReleaseWithRectangle();
    void HideSelectionArea();
    void SelectFound(const std::vector<ShipController*>& found);
    void AttachSlot(int shipNumber);
    void DetachSlot(int shipNumber);
    void FaceGroup(engine::Vector3 centre, engine::Vector3 position);
    engine::Vector3 SelectionCentre() const;
    void SelectOnlySlotAtOrigin(int count);

    // No double-press window is open for number keys 1 to 4 and the left button (index 4).
    std::array<bool, kSlots + 1> windowClosed{true, true, true, true, true};
};

}  // namespace fleet
