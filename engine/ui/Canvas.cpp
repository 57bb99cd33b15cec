/*
 * Fits a screen canvas to the screen and answers which canvas, camera and sorting order apply to
 * it. PlaceRoot sets the root's size in canvas units and its scale in world units; the conversions
 * go through the same camera, or treat world units as pixels when there is none. Enabling
 * registers the canvas with the InterfaceModule and disabling takes it off again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() {
    // The search upwards ends at the first canvas with its own order, not necessarily the root:
    // inside a nested canvas that overrides with 20, below a root of 5, the result is 20.
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    GameObject* parent = gameObject().parentObject();
    Canvas* above = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
    return above ? above->effectiveSortingOrder() : sortingOrder;
}

Camera* Canvas::camera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* cam = camera()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {screen.x, screen.y, 0.0f};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = camera()) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

void Canvas::PlaceRoot() {
    if (!isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) {
        scaleFactor_ = 1.0f;
        return;
    }
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ComputeScale(screen) : 1.0f;
    // Size times scale covers the screen: 1920 x 1080 at scale 2 makes a canvas of 960 x 540
    // units.
    const Vector2 size = screen / scaleFactor_;
    // The fields are written directly, so the change must be announced here; the test avoids
    // announcing it when nothing differs.
    if (rt->anchorMin_ != Vector2{} || rt->anchorMax_ != Vector2{} || rt->pivot_ != Vector2{0.5f, 0.5f} ||
        rt->sizeDelta_ != size) {
        rt->anchorMin_ = rt->anchorMax_ = Vector2{};
        rt->pivot_ = {0.5f, 0.5f};
        rt->sizeDelta_ = size;
        RectTransform::RectanglesChanged();
    }

    Vector3 centre{screen.x / 2, screen.y / 2, 0.0f};
    float unitsPerPixel = 1.0f;
    if (Camera* cam = camera()) {
        centre = cam->ScreenToWorldPoint(centre);
        // The canvas is put on the plane z = 0, wherever the camera stands.
        centre.z = 0.0f;
        unitsPerPixel = cam->WorldUnitsPerPixel();
    }
    // With scale 2 and 0.01 world units per pixel, one canvas unit is 0.02 world units.
    float scale = scaleFactor_ * unitsPerPixel;
    transform().SetPosition(centre);
    transform().SetRotation(Quaternion::identity());
    transform().SetLocalScale({scale, scale, 1.0f});
}

void Canvas::ForceUpdateCanvases() {
    if (auto* m = InterfaceModule::Find()) m->UpdateLayout();
}

void Canvas::OnEnable() {
    if (auto* m = InterfaceModule::Find()) m->AddCanvas(*this);
    // Placed at once, so the root has its size before the next layout.
    PlaceRoot();
}

void Canvas::OnDisable() {
    if (auto* m = InterfaceModule::Find()) m->RemoveCanvas(*this);
}

}  // namespace engine
