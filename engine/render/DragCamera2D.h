#pragma once
// Pans and zooms the camera on its object. Desktop: drag with the middle button, push the pointer
// against a screen edge, turn the wheel to zoom toward the pointer. Touch: one finger drags the
// view, two pinch to zoom. Moves background layers with the camera by their parallax factors.
// Runs on real time, so it works while the game is paused; a cinematic locks it.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

struct ParallaxLayer {
    ENGINE_RECORD(ParallaxLayer)
    ENGINE_FIELD(Handle<Transform>, layer);
    // 0 stays put in the world, 1 travels with the camera.
    ENGINE_FIELD(float, factor, 0.5f);
};

class DragCamera2D : public Component {
    ENGINE_COMPONENT(DragCamera2D, Component)
public:
    // Scales the drag ("PanSensitivity").
    ENGINE_FIELD(float, dragSpeed, 1.0f);
    // Scales each wheel notch's zoom ("ZoomSensitivity").
    ENGINE_FIELD(float, zoomStep, 1.0f);
    // Bounds of the camera's orthographic size.
    ENGINE_FIELD(float, minZoom, 5.0f);
    ENGINE_FIELD(float, maxZoom, 80.0f);
    // View heights per second while the pointer rests at an edge; 0 turns edge panning off.
    ENGINE_FIELD(float, edgePanSpeed, 0.5f);
    // Pixels from the screen's edge that count as the edge.
    ENGINE_FIELD(float, edgeMargin, 8.0f);
    ENGINE_FIELD(bool, locked, false);
    // Where the camera's position may go; no size means anywhere.
    ENGINE_FIELD(Rect, bounds);
    ENGINE_FIELD(std::vector<ParallaxLayer>, parallaxLayers);

    // The background layers' objects, in order (decorations are placed under them).
    std::vector<Transform*> decoParents() const;

    // Asked before the pointer pans or zooms: true while it is over an interface element.
    static void SetPointerOverInterface(std::function<bool()> test);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static constexpr float kZoomPerNotch = 0.1f;

private:
    void MouseDrag(Camera& camera);
    void EdgePan(Camera& camera, float dt);
    void WheelZoom(Camera& camera);
    void TouchControl(Camera& camera);
    void ZoomAt(Camera& camera, Vector2 screenPoint, float factor);
    void Pan(Camera& camera, Vector2 screenDelta);
    void KeepInBounds();

    Handle<Camera> camera_;
    bool dragging_ = false;
    Vector2 lastMouse_;
    bool pointerMoved_ = false;
    Vector2 startMouse_;
    bool touchDragging_ = false;
    int lastTouchCount_ = 0;
    Vector2 lastPinchCenter_;
    float lastPinchDistance_ = 0.0f;
    Vector3 lastCameraPosition_;
};

}  // namespace engine
