/*
 * Turns keyboard, mouse and touch input into slot selection, move orders and camera glides. Each
 * frame handles presses first, then the held pointer, then the release, which selects the player's
 * ships inside the dragged rectangle. The slot flags say what is selected; a move order rebuilds
 * selectedShips from them, hangs those slots under the waypoint group, then moves and turns the
 * group. Number keys and left presses go through short timed windows, each with a counter and a
 * closed flag, to tell a single press from a double one.
 */
#include "game/sector/ShipSelection.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/MainScript2.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

// First formation offsets by slot, at index n - 1: slot 3, for example, starts at x -12, y 0. They
// are used only for a slot that has no saved offset yet.
const std::array<engine::Vector2, 4> kPurchaseOffsets{{{0.0f, 4.0f}, {12.0f, 0.0f}, {-12.0f, 0.0f}, {0.0f, -12.0f}}};

// The mouse branches ask for this, so that a finger on the screen is not handled as a mouse press
// too.
bool NoTouch() { return Input::touchCount() == 0; }

bool FirstTouchBegan() { return Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began; }

// A slow frame may hold both presses of a quick double press; each counts.
int NumberKeyPresses(int number) {
    // Number 3 gives offset 2, which is added to Alpha1 and to Keypad1; this relies on both runs
    // of key codes being consecutive.
    const auto offset = number - 1;
    const auto alpha = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + offset);
    const auto keypad = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + offset);
    return Input::GetKeyDownCount(alpha) + Input::GetKeyDownCount(keypad);
}

engine::Vector3 Flat(Vector3 v) { return {v.x, v.y, 0.0f}; }

}  // namespace

// The static handle outlives any one scene object, so a reset has to empty it explicitly.
static engine::ResetHook resetShipSelectionStatics([] { ShipSelection::instance.reset(); });

// ---- slots --------------------------------------------------------------------------------------

bool ShipSelection::IsSlotSelected(int shipNumber) const {
    switch (shipNumber) {
        case 1: return isShip1Selected;
        case 2: return isShip2Selected;
        case 3: return isShip3Selected;
        case 4: return isShip4Selected;
        default: return false;
    }
}

void ShipSelection::SetSlotSelected(int shipNumber, bool selected) {
    switch (shipNumber) {
        case 1: isShip1Selected = selected; break;
        case 2: isShip2Selected = selected; break;
        case 3: isShip3Selected = selected; break;
        case 4: isShip4Selected = selected; break;
        default: break;
    }
}

void ShipSelection::ShowHighlight(int shipNumber, bool shown) {
    const std::array<engine::Handle<engine::Image>*, kSlots> highlights{&ship1Selection, &ship2Selection,
                                                                         &ship3Selection, &ship4Selection};
    // Must come before the lookup: a ship number of 0 would wrap round to a huge index.
    if (shipNumber < 1 || shipNumber > kSlots) return;
    if (auto& image = *highlights[static_cast<std::size_t>(shipNumber - 1)]) image->SetEnabled(shown);
}

engine::Handle<engine::Button> ShipSelection::CardButton(int shipNumber) const {
    switch (shipNumber) {
        case 1: return ship1Button;
        case 2: return ship2Button;
        case 3: return ship3Button;
        case 4: return ship4Button;
        default: return {};
    }
}

// Windows 0 to 3 belong to number keys 1 to 4, and window 4 to the left button. The index is not
// checked here, so callers must keep to that range. The result is a reference, so raising or
// clearing it changes the counter field itself.
std::int32_t& ShipSelection::Counter(int window) {
    const std::array<std::int32_t*, kSlots + 1> counters{&clickCounter1, &clickCounter2, &clickCounter3,
                                                          &clickCounter4, &clickCounterWaypoint};
    return *counters[static_cast<std::size_t>(window)];
}

// ---- life ---------------------------------------------------------------------------------------

void ShipSelection::Awake() {
    instance = this;
    if (selectionArea) selectionArea->SetActive(false);
}

void ShipSelection::Start() {
    cam = engine::Camera::main();
    pageManager = GetComponent<PageManager>();
    if (pageManager) targetMover = pageManager->targetMover;
    if (waypointMainTransform) waypointScript = waypointMainTransform->gameObject().GetComponent<Waypoints>();
    else engine::Log::Error("ShipSelection: waypointMainTransform is null");
    StartRoutine(CheckShips());
    if (engine::SceneManager::GetActiveScene().name() == kTutorialScene)
        if (engine::Handle<ShipController> first = BuyShipButton::ShipInSlot(1))
            StartRoutine(LerpCameraPosition(first->transform().position()));
}

// Ships spawned into the roster before this wakes join the selection half a second in.
engine::Routine ShipSelection::CheckShips() {
    co_await engine::WaitForSeconds(0.5f);
    // Every slot that holds a ship starts selected, and an empty one starts unselected, whatever
    // its flag was before.
    for (int n = 1; n <= kSlots; ++n) SetSlotSelected(n, static_cast<bool>(BuyShipButton::ShipInSlot(n)));
    for (auto& ship : BuyShipButton::allSC)
        if (ship) selectedShips.emplace_back(&ship->gameObject());
}

bool ShipSelection::OverInterface() const { return engine::EventSystem::current()->IsPointerOverGameObject(); }

bool ShipSelection::IsDeparting() const { return targetMover && targetMover->isPreparingHyperJump; }

Vector3 ShipSelection::GetWorldPos() const {
    const engine::Vector2 screen = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    if (!cam) return {screen.x, screen.y, 0.0f};
    return cam->ScreenToWorldPoint({screen.x, screen.y, cam->transform().position().z});
}

// ---- input, each frame ----------------------------------------------------------------------------

void ShipSelection::Update() {
    // A pause stops input only. Double-press windows are timed in real time, as are the camera
    // glides.
    if (pageManager && pageManager->isPaused) return;
    NumberKeys();
    LeftDoubleClick();
    MoveOrderClicks();
    // Press runs before Hold, so in the frame of the press the rectangle is already drawn from the
    // new startPosition.
    Press();
    Hold();
    const bool leftUp = Input::GetMouseButtonUp(kLeftButton) && NoTouch();
    if (leftUp && !isMouseOverEnemy && !isMouseExitCalled) {
        // Clears the drag throttle, so the next drag of a slot can send its ship off without
        // waiting.
        nextActionTime = 0.0f;
        const float width = selectionArea ? selectionArea->transform().localScale().x : 0.0f;
        // The sprite is one unit wide, so its x scale is the rectangle's width in world units. A
        // rectangle of at most one unit released over the interface counts as a click there and
        // selects nothing; a wider one may end over the interface and still select.
        if (width <= 1.0f && OverInterface()) return;
        ReleaseWithRectangle();
        return;
    }
    // Reached when the release is over an enemy or the press has left a player ship. Neither
    // changes the selection.
    if (leftUp && !playerShipBelowMouseWaypoint) HideSelectionArea();
}

// Only the lowest pressed key whose slot holds a ship counts.
void ShipSelection::NumberKeys() {
    for (int n = 1; n <= kSlots; ++n) {
        const int presses = NumberKeyPresses(n);
        if (presses == 0) continue;
        engine::Handle<ShipController> ship = BuyShipButton::ShipInSlot(n);
        if (!ship) continue;
        const int window = n - 1;
        // Worked out before the count goes up, because a counter of zero is part of the test.
        // Later presses inside the window only add to the count.
        const bool opens = Counter(window) == 0 && windowClosed[static_cast<std::size_t>(window)];
        Counter(window) += presses;
        // The position is taken at the first press, so a double press shows where the ship was
        // then, even if it has flown on a little.
        if (opens) StartRoutine(DoubleClickKey(n, CardButton(n), ship->transform().position()));
        return;
    }
}

void ShipSelection::LeftDoubleClick() {
    if (!Input::GetMouseButtonDown(kLeftButton) || !NoTouch() || OverInterface() || IsDeparting()) return;
    // The counter rises on each press, but only the press that finds it at zero, with the window
    // closed, starts the timer.
    if (clickCounterWaypoint++ == 0 && windowClosed[kWaypointWindow]) StartRoutine(DoubleClickWaypoint());
}

void ShipSelection::MoveOrderClicks() {
    if (Input::GetMouseButtonDown(kRightButton) && NoTouch()) {
        if (!OverInterface() && !IsDeparting()) UpdateWaypoints();
        return;
    }
    if (Input::touchCount() == 0) return;
    const engine::Touch first = Input::GetTouch(0);
    // The tap count stays with the touch while the finger is down, so testing for the Began phase
    // gives one order per double tap instead of one each frame.
    if (first.tapCount >= 2 && first.phase == engine::TouchPhase::Began && !IsDeparting() && !OverInterface())
        UpdateWaypoints();
}

void ShipSelection::Press() {
    if (!(Input::GetMouseButtonDown(kLeftButton) && NoTouch()) && !FirstTouchBegan()) return;
    if (!isMouseOverEnemy) {
        // The rectangle is shown for the mouse only; a touch just records where it started.
        if (selectionArea && NoTouch()) selectionArea->SetActive(true);
        startPosition = GetWorldPos();
    }
    // Each press starts afresh: a slot may be dragged only after the pointer has left the ship
    // during this same press.
    isMouseExitCalled = false;
    if (OverInterface()) HideSelectionArea();
}

void ShipSelection::Hold() {
    if (!Input::GetMouseButton(kLeftButton) && Input::touchCount() == 0) return;
    currentMousePos = GetWorldPos();
    if (!playerShipBelowMouseWaypoint && NoTouch()) {
        // Taking the minimum and maximum on each axis makes the drag direction irrelevant. From
        // (5, 1) to (2, 4) the lower left is (2, 1), the upper right (5, 4) and the scale 3 by 3.
        // The sprite's origin is its lower-left corner, so position and scale alone lay it out.
        lowerLeft = {std::min(startPosition.x, currentMousePos.x), std::min(startPosition.y, currentMousePos.y), 0.0f};
        upperRight = {std::max(startPosition.x, currentMousePos.x), std::max(startPosition.y, currentMousePos.y), 0.0f};
        if (selectionArea) {
            selectionArea->transform().SetPosition(lowerLeft);
            const Vector3 size = upperRight - lowerLeft;
            selectionArea->transform().SetLocalScale({size.x, size.y, 1.0f});
        }
    } else if (isMouseExitCalled && !IsDeparting() && Input::touchCount() <= 1) {
        // A press that stays on the ship does not move its slot, and a second finger suspends the
        // drag.
        DragSlot();
    }
}

// Dragging from one of the player's ships moves that ship's slot; the ship sets off again at most
// once a second of game time.
void ShipSelection::DragSlot() {
    if (!playerShipBelowMouseWaypoint) return;
    engine::Transform& slot = *playerShipBelowMouseWaypoint;
    // The slot follows the pointer every frame, keeping its depth; only the signal to the ship
    // below is throttled.
    slot.SetPosition({currentMousePos.x, currentMousePos.y, slot.position().z});
    if (engine::Time::time() <= nextActionTime) return;
    // With a period of 1, a signal at 10.0 s blocks the next one until the first frame after 11.0
    // s.
    nextActionTime = engine::Time::time() + period;
    if (playerShipControllerBelowMouse) playerShipControllerBelowMouse->newWaypointCreated = true;
}

void ShipSelection::ReleaseWithRectangle() {
    if (selectionArea) selectionArea->SetActive(false);
    const Vector3 end = GetWorldPos();
    const auto colliders = engine::Physics2D::OverlapAreaAll({startPosition.x, startPosition.y}, {end.x, end.y});
    HideSelectionArea();
    // A ship with several colliders may be listed more than once. SelectFound copes, because the
    // first entry sets the slot's flag and the later ones are then skipped.
    std::vector<ShipController*> found;
    for (engine::Collider2D* collider : colliders)
        if (auto* ship = collider->gameObject().GetComponent<ShipController>(); ship && ship->isPlayerCarrier)
            found.push_back(ship);
    // A rectangle without player ships leaves the selection as it is instead of clearing it.
    if (!found.empty()) SelectFound(found);
}

void ShipSelection::SelectFound(const std::vector<ShipController*>& found) {
    // With Control or Shift held, ships outside the rectangle stay selected.
    const bool adding = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::LeftShift);
    if (!adding)
        for (int n = 1; n <= kSlots; ++n) {
            // Deselecting goes first because both steps repaint a ship's preferred enemy: when a
            // newly selected ship shares that enemy with a dropped one, its marking has to come
            // last.
            engine::Handle<ShipController> ship = BuyShipButton::ShipInSlot(n);
            if (!ship || std::find(found.begin(), found.end(), ship.get()) != found.end()) continue;
            SetSlotSelected(n, false);
            ShowHighlight(n, false);
            PlayerShipDeselected(*ship);
        }
    for (ShipController* ship : found) {
        const int n = ship->shipNumber;
        // A ship already selected is skipped, so it is not added to selectedShips again.
        if (n < 1 || n > kSlots || IsSlotSelected(n)) continue;
        SetSlotSelected(n, true);
        ShowHighlight(n, true);
        PlayerShipSelected(*ship);
    }
}

void ShipSelection::HideSelectionArea() {
    if (!selectionArea) return;
    selectionArea->SetActive(false);
    // Switching the object off is not enough: Update reads the scale as the rectangle's width even
    // while it is hidden.
    selectionArea->transform().SetLocalScale({});
    selectionArea->transform().SetLocalPosition({});
}

// ---- double-press windows and the camera glide ------------------------------------------------------

engine::Routine ShipSelection::DoubleClickKey(int shipNumber, engine::Handle<engine::Button> button,
                                              Vector3 shipPosition) {
    const int window = shipNumber - 1;
    windowClosed[static_cast<std::size_t>(window)] = false;
    // Presses made during this wait raise the counter, which is read only afterwards. Two presses
    // within a single slow frame therefore also count as a double press.
    co_await engine::WaitForSecondsRealtime(timeBetweenClicks);
    // A single press acts like a click on the ship's card; a double press looks at the ship.
    if (Counter(window) == 1) {
        if (button) {
            engine::EventSystem::current()->SetSelectedGameObject(&button->gameObject());
            button->Click();
        }
    } else {
        DoubleClick(shipPosition);
    }
    // Flag and counter are reset together, since NumberKeys opens a new window only when it finds
    // the flag true and the counter at zero.
    windowClosed[static_cast<std::size_t>(window)] = true;
    Counter(window) = 0;
}

engine::Routine ShipSelection::DoubleClickWaypoint() {
    windowClosed[kWaypointWindow] = false;
    co_await engine::WaitForSecondsRealtime(timeBetweenClicks);
    // The order uses the pointer's place when the window closes, not where the second press
    // landed.
    if (clickCounterWaypoint >= 2) UpdateWaypoints();
    windowClosed[kWaypointWindow] = true;
    clickCounterWaypoint = 0;
}

void ShipSelection::DoubleClick(Vector3 position) {
    // Two glides running at once would both set the camera's position each frame and pull it back
    // and forth.
    if (IsRoutineRunning(lerpCam)) StopRoutine(lerpCam);
    lerpCam = StartRoutine(LerpCameraPosition(position));
}

// Real time, so the view moves while the game is paused; the camera keeps its depth.
engine::Routine ShipSelection::LerpCameraPosition(Vector3 target) {
    if (!cam) co_return;
    engine::Handle<engine::Camera> camera = cam;
    const Vector3 from = camera->transform().position();
    // Start and target are fixed for the whole glide, so progress depends on elapsed time and not
    // on frame rate: after 0.25 s of the one second, the camera is a quarter of the way.
    target.z = from.z;
    for (float elapsed = 0.0f; elapsed < kCameraGlideSeconds;) {
        elapsed += engine::Time::unscaledDeltaTime();
        camera->transform().SetPosition(
            Vector3::Lerp(from, target, engine::Mathf::Clamp01(elapsed / kCameraGlideSeconds)));
        co_await engine::NextFrame{};
        // The camera may have been destroyed during the wait, so the handle is tested again before
        // its next use.
        if (!camera) co_return;
    }
    camera->transform().SetPosition(target);
}

// ---- marking one ship -------------------------------------------------------------------------------

void ShipSelection::PlayerShipSelected(ShipController& ship) {
    ship.isSelected = true;
    if (ship.spriteRenderer) ship.spriteRenderer->material = ship.selectedOutlineMaterial;
    if (ship.preferredEnemy)
        if (auto* enemy = ship.preferredEnemy->GetComponent<ShipController>()) {
            enemy->isSelected = true;
            if (enemy->spriteRenderer) enemy->spriteRenderer->material = enemy->selectedOutlineMaterial;
            // The enemy marked earlier loses its mark, unless it is the very one this ship
            // prefers.
            ShipController* marked = MainScript2::prevSelectedEnemySC.get();
            if (marked && marked != enemy) {
                marked->isSelected = false;
                if (marked->spriteRenderer) marked->spriteRenderer->material = enemy->nonSelectedMaterial;
            }
        }
    selectedShips.emplace_back(&ship.gameObject());
}

void ShipSelection::PlayerShipDeselected(ShipController& ship) {
    if (ship.spriteRenderer) ship.spriteRenderer->material = ship.nonSelectedMaterial;
    ship.isSelected = false;
    if (ship.preferredEnemy)
        if (auto* enemy = ship.preferredEnemy->GetComponent<ShipController>()) {
            if (enemy->spriteRenderer) enemy->spriteRenderer->material = ship.nonSelectedMaterial;
            enemy->isSelected = false;
        }
    const engine::Handle<engine::GameObject> object(&ship.gameObject());
    // Takes out one entry. The list need not be exact between orders, as UpdateWaypoints rebuilds
    // it from the slot flags.
    if (auto it = std::find(selectedShips.begin(), selectedShips.end(), object); it != selectedShips.end())
        selectedShips.erase(it);
}

// ---- placing the waypoint group ---------------------------------------------------------------------

// A slot in the group moves and turns with it; its right axis, the way a ship flies, lies along the
// group's up axis.
void ShipSelection::AttachSlot(int shipNumber) {
    if (!waypointScript || !waypointMainTransform) return;
    if (engine::Handle<engine::Transform> slot = waypointScript->Slot(shipNumber))
        slot->SetParent(waypointMainTransform.get(), true);
}

// A slot outside the group no longer follows it, so the next order leaves an unselected ship's
// destination alone.
void ShipSelection::DetachSlot(int shipNumber) {
    if (!waypointScript) return;
    if (engine::Handle<engine::Transform> slot = waypointScript->Slot(shipNumber)) slot->SetParent(nullptr, true);
}

void ShipSelection::FaceGroup(Vector3 centre, Vector3 position) {
    // The up axis points from the fleet's centre to the destination. With the centre at (0, 0) and
    // the point at (10, 0), up lies along +x, and a slot turned 90 degrees within the group has
    // its right axis along +x too. The group is not tested for null here; callers do that first.
    waypointMainTransform->SetUp(position - Flat(centre));
}

Vector3 ShipSelection::SelectionCentre() const {
    Vector3 sum;
    int count = 0;
    for (const auto& ship : selectedShips)
        if (ship) {
            sum = sum + ship->transform().position();
            ++count;
        }
    // Ships at (0, 0) and (10, 4) give (5, 2). Empty handles are left out of both sum and count,
    // depth is dropped, and with no ships the result is zero rather than a division by zero.
    return count == 0 ? Vector3{} : Vector3{sum.x / static_cast<float>(count), sum.y / static_cast<float>(count), 0.0f};
}

// A single ship goes exactly to the point, with no formation offset.
void ShipSelection::SelectOnlySlotAtOrigin(int count) {
    if (count != 1 || !waypointScript) return;
    for (int n = 1; n <= kSlots; ++n) {
        if (!IsSlotSelected(n)) continue;
        // Local zero is the group's own position, which is the ordered point.
        if (engine::Handle<engine::Transform> slot = waypointScript->Slot(n)) slot->SetLocalPosition({});
        return;
    }
}

void ShipSelection::UpdateWaypoints() {
    selectedShips.clear();
    if (!waypointScript || !waypointMainTransform) {
        engine::Log::Error("ShipSelection: no waypoint group to order");
        return;
    }
    int count = 0;
    for (int n = 1; n <= kSlots; ++n) {
        engine::Handle<ShipController> ship = BuyShipButton::ShipInSlot(n);
        // Slots that take no part must leave the group before it moves below, or they would be
        // carried along.
        if (!IsSlotSelected(n) || !ship) {
            DetachSlot(n);
            continue;
        }
        ship->newWaypointCreated = true;
        AttachSlot(n);
        waypointScript->SetShipPos(n);
        if (engine::Handle<engine::Transform> slot = waypointScript->Slot(n))
            slot->SetLocalRotation(engine::Quaternion::FromZ(kSlotTurnDegrees));
        selectedShips.emplace_back(&ship->gameObject());
        ++count;
    }
    // With nothing to order, the group stays where it was.
    if (count == 0) return;
    // Needs the finished loop, since it averages the ships just listed. The centre comes from the
    // ships and not from their slots, so the formation faces the way the fleet will actually
    // travel.
    const Vector3 centre = SelectionCentre();
    const Vector3 pointer = GetWorldPos();
    const Vector3 position{pointer.x, pointer.y, 0.0f};
    waypointMainTransform->SetPosition(position);
    FaceGroup(centre, position);
    // Runs after the loop's SetShipPos calls, so that a lone slot ends at local zero.
    SelectOnlySlotAtOrigin(count);
}

void ShipSelection::UpdateWPOnBuy() {
    selectedShips.clear();
    if (!waypointScript || !waypointMainTransform) {
        engine::Log::Error("ShipSelection: no waypoint group for the bought ship");
        return;
    }
    for (int n = 1; n <= kSlots; ++n) {
        engine::Handle<ShipController> ship = BuyShipButton::ShipInSlot(n);
        // Unlike UpdateWaypoints, this neither moves the group nor sets newWaypointCreated, so a
        // purchase gives no move order.
        if (!IsSlotSelected(n) || !ship) {
            DetachSlot(n);
            continue;
        }
        AttachSlot(n);
        auto& floats = Saves::allSaves.floats;
        // An offset already saved is kept, so a formation arranged by the player survives. Testing
        // the x key is enough, because x and y are written as a pair, here and when the formation
        // page closes.
        if (!floats.contains(Waypoints::OffsetKeyX(n))) {
            const engine::Vector2 offset = kPurchaseOffsets[static_cast<std::size_t>(n - 1)];
            floats[Waypoints::OffsetKeyX(n)] = offset.x;
            floats[Waypoints::OffsetKeyY(n)] = offset.y;
        }
        if (engine::Handle<engine::Transform> slot = waypointScript->Slot(n))
            slot->SetLocalRotation(engine::Quaternion::FromZ(kSlotTurnDegrees));
        selectedShips.emplace_back(&ship->gameObject());
    }
}

void ShipSelection::UpdateWaypointsWhenCancelJump() {
    selectedShips.clear();
    if (!waypointScript || !waypointMainTransform) {
        engine::Log::Error("ShipSelection: no waypoint group to re-form");
        return;
    }
    int count = 0;
    int only = 0;
    for (int n = 1; n <= kSlots; ++n) {
        engine::Handle<ShipController> ship = BuyShipButton::ShipInSlot(n);
        // The selection flags are ignored: every slot with a ship joins the group.
        if (!ship) continue;
        AttachSlot(n);
        waypointScript->SetShipPos(n);
        if (engine::Handle<engine::Transform> slot = waypointScript->Slot(n))
            slot->SetLocalRotation(engine::Quaternion::FromZ(kSlotTurnDegrees));
        selectedShips.emplace_back(&ship->gameObject());
        only = n;
        ++count;
    }
    if (count == 0) return;
    const Vector3 centre = SelectionCentre();
    // The group is put on the ship of the lowest filled slot, facing from the fleet's centre
    // towards it. With ships at (0, 0) and (4, 0) the centre is (2, 0), so the group stands at (0,
    // 0) with its up axis along -x.
    const Vector3 position = selectedShips.front()->transform().position();
    waypointMainTransform->SetPosition(position);
    FaceGroup(centre, position);
    // With a count of one, `only` is that ship's slot. SelectOnlySlotAtOrigin would not do here,
    // as it searches by selection flag and this ship may be unselected.
    if (count == 1)
        if (engine::Handle<engine::Transform> slot = waypointScript->Slot(only)) slot->SetLocalPosition({});
}

}  // namespace fleet
