/*
 * Turns mouse, wheel and touch input into changes of the camera's position and orthographic size,
 * then shifts background layers by the distance the camera moved. Each Update uses either touch or
 * mouse handling and clamps the position afterwards. LateUpdate compares the position with the one
 * it last saw, so it has to run after whatever moves the camera. Locking stops the input handling
 * and the clamping, but not the layers.
 */
#include "engine/render/DragCamera2D.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/window/Display.h"

namespace engine {

namespace {

constexpr int kMiddleButton = 2;

// One test shared by all instances. Until one is set, the pointer counts as not over the
// interface.
std::function<bool()>& OverInterface() {
    static std::function<bool()> test;
    return test;
}

bool PointerOverInterface() { return OverInterface() && OverInterface()(); }

}  // namespace

void DragCamera2D::SetPointerOverInterface(std::function<bool()> test) { OverInterface() = std::move(test); }

std::vector<Transform*> DragCamera2D::decoParents() const {
    std::vector<Transform*> out;
    for (const ParallaxLayer& p : parallaxLayers)
        if (Transform* t = p.layer.get()) out.push_back(t);
    return out;
}

void DragCamera2D::Awake() {
    camera_ = GetComponent<Camera>();
    if (!camera_) Log::Error("DragCamera2D: no Camera on \"" + gameObject().name() + "\"");
}

void DragCamera2D::Start() {
    // Without this, the first LateUpdate would take the camera's whole starting position as
    // movement and shift the layers by it.
    lastCameraPosition_ = transform().position();
    startMouse_ = lastMouse_ = Input::mousePosition();
}

void DragCamera2D::Update() {
    Camera* camera = camera_.get();
    if (!camera) return;
    Vector2 mouse = Input::mousePosition();
    // Once true it stays true. Edge panning waits for it, so a pointer that has not moved since
    // the start cannot push the view.
    pointerMoved_ = pointerMoved_ || !(mouse == startMouse_);
    if (!locked) {
        // The second condition gives TouchControl one more frame after the last finger lifts, in
        // which it resets its state and the mouse handlers stay idle.
        if (Input::touchCount() > 0 || lastTouchCount_ > 0) {
            TouchControl(*camera);
        } else {
            MouseDrag(*camera);
            WheelZoom(*camera);
            EdgePan(*camera, Time::unscaledDeltaTime());
        }
        KeepInBounds();
    }
    // Updated even while locked, so a drag held across unlocking does not jump.
    lastMouse_ = mouse;
}

// Whatever moved the camera this frame (input, a cinematic, game code), the layers follow.
void DragCamera2D::LateUpdate() {
    Vector3 now = transform().position();
    Vector3 moved = now - lastCameraPosition_;
    lastCameraPosition_ = now;
    // If the camera moves 10 units, a layer with factor 0.5 moves 5. Depth is left alone.
    for (const ParallaxLayer& p : parallaxLayers) {
        if (Transform* layer = p.layer.get())
            layer->SetPosition(layer->position() + Vector3{moved.x, moved.y, 0} * p.factor);
    }
}

// Subtracts, so the world follows the pointer. At size 30 on a screen 600 pixels high, a pixel is
// 0.1 units, and a drag 50 pixels right moves the camera 5 units left at dragSpeed 1.
void DragCamera2D::Pan(Camera& camera, Vector2 screenDelta) {
    Vector2 world = screenDelta * (camera.WorldUnitsPerPixel() * dragSpeed);
    Vector3 p = transform().position();
    transform().SetPosition({p.x - world.x, p.y - world.y, p.z});
}

void DragCamera2D::MouseDrag(Camera& camera) {
    // The interface is tested only at the press, so a drag begun over the world continues across
    // interface elements.
    if (Input::GetMouseButtonDown(kMiddleButton) && !PointerOverInterface()) dragging_ = true;
    if (!Input::GetMouseButton(kMiddleButton)) dragging_ = false;
    if (dragging_) Pan(camera, Input::mousePosition() - lastMouse_);
}

void DragCamera2D::WheelZoom(Camera& camera) {
    float notches = Input::mouseScrollDelta().y;
    if (notches == 0.0f || PointerOverInterface()) return;
    // With zoomStep 1, a notch up multiplies the size by 1/1.1 (30 becomes about 27.3) and a notch
    // down by 1.1. Using a power makes opposite notches cancel out within the zoom limits.
    ZoomAt(camera, Input::mousePosition(), std::pow(1.0f + kZoomPerNotch * zoomStep, -notches));
}

void DragCamera2D::EdgePan(Camera& camera, float dt) {
    if (dragging_ || edgePanSpeed <= 0.0f || !pointerMoved_ || !Display::PointerInWindow() || PointerOverInterface())
        return;
    Vector2 m = Input::mousePosition();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The last pixel is w - 1: at width 800 and margin 8, x up to 8 pans left and x from 791 pans
    // right.
    Vector2 dir{m.x <= edgeMargin ? -1.0f : (m.x >= w - 1 - edgeMargin ? 1.0f : 0.0f),
                m.y <= edgeMargin ? -1.0f : (m.y >= h - 1 - edgeMargin ? 1.0f : 0.0f)};
    if (dir.x == 0.0f && dir.y == 0.0f) return;
    // Twice the orthographic size is the view height. Speed 0.5 at size 30 over 0.02 seconds moves
    // 0.6 units.
    float distance = edgePanSpeed * 2.0f * camera.orthographicSize * dt;
    Vector3 p = transform().position();
    transform().SetPosition({p.x + dir.x * distance, p.y + dir.y * distance, p.z});
}

void DragCamera2D::TouchControl(Camera& camera) {
    int count = Input::touchCount();
    if (count == 1) {
        Touch t = Input::GetTouch(0);
        // Going from two fingers to one also restarts the drag here, without panning in that
        // frame.
        if (t.phase == TouchPhase::Began || lastTouchCount_ != 1) touchDragging_ = !PointerOverInterface();
        else if (touchDragging_) Pan(camera, t.deltaPosition);
    } else if (count >= 2) {
        Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
        Vector2 center = (a + b) * 0.5f;
        float distance = Vector2::Distance(a, b);
        // The first frame with two fingers only records centre and distance, as there is no
        // earlier pinch to compare with.
        if (lastTouchCount_ < 2) {
            touchDragging_ = !PointerOverInterface();
        } else if (touchDragging_ && distance > 0.0f && lastPinchDistance_ > 0.0f) {
            Pan(camera, center - lastPinchCenter_);
            // Fingers spreading from 100 to 200 pixels give factor 0.5, which halves the size and
            // so zooms in.
            ZoomAt(camera, center, lastPinchDistance_ / distance);
        }
        lastPinchCenter_ = center;
        lastPinchDistance_ = distance;
    } else {
        touchDragging_ = false;
    }
    lastTouchCount_ = count;
}

// Measures the world point under screenPoint before and after resizing and moves the camera by the
// difference, which keeps that point in place. At a zoom limit the size does not change, so
// neither does the position.
void DragCamera2D::ZoomAt(Camera& camera, Vector2 screenPoint, float factor) {
    Vector3 before = camera.ScreenToWorldPoint(screenPoint);
    camera.orthographicSize = Mathf::Clamp(camera.orthographicSize * factor, minZoom, maxZoom);
    Vector3 after = camera.ScreenToWorldPoint(screenPoint);
    Vector3 p = transform().position();
    transform().SetPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
}

// Limits the camera's centre, not the view's edges, so the view can extend beyond the bounds.
void DragCamera2D::KeepInBounds() {
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) return;
    Vector3 p = transform().position();
    transform().SetPosition({Mathf::Clamp(p.x, bounds.xMin(), bounds.xMax()),
                             Mathf::Clamp(p.y, bounds.yMin(), bounds.yMax()), p.z});
}

}  // namespace engine
