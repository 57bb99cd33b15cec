#pragma once
// The root of an interface: a canvas draws its elements over the screen (overlay), on a plane
// filling the camera's view (drawn through the camera), or as an object in the world. Canvases
// draw from low sorting order to high; pointer events go to the topmost element.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    ENGINE_FIELD(CanvasRenderMode, renderMode, CanvasRenderMode::ScreenSpaceOverlay);
    ENGINE_FIELD(int, sortingOrder, 0);
    // A canvas inside another sorts by its own order instead of drawing with its parent.
    ENGINE_FIELD(bool, overrideSorting, false);
    // The camera of the camera and world modes; empty: the main camera.
    ENGINE_FIELD(Handle<Camera>, worldCamera);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units to screen pixels: the scaler's result on a screen canvas, 1 without a scaler.
    float scaleFactor() const { return scaleFactor_; }
    // The camera that shows this canvas; nullptr for an overlay (or when no camera exists).
    Camera* camera() const;
    // Conversions between screen pixels and the canvas's world space (screen pixels themselves
    // for an overlay).
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;
    // The order this canvas's elements sort by (a nested canvas without its own takes its root's).
    int effectiveSortingOrder();

    // Lays out every canvas now: sizes fitted, groups arranged, rectangles placed.
    static void ForceUpdateCanvases();

    // Sizes and places a screen canvas's root to cover the screen at the scaler's scale.
    void PlaceRoot();

    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
};

// Lets the pointer reach a canvas's elements; a canvas without an enabled one takes no events.
class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster, Component)
};

}  // namespace engine
