/*
 * Tracks the enabled cameras and converts between world, viewport and screen coordinates for an
 * orthographic view. OnEnable and OnDisable maintain one shared list, from which main() picks.
 * World and screen conversions are chained through viewport coordinates, so only the viewport pair
 * deals with the camera's rotation and position.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

namespace {
std::vector<Handle<Camera>>& Enabled() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().emplace_back(this); }

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), Handle<Camera>(this)), list.end());
}

Camera* Camera::main() {
    auto& list = Enabled();
    // Done first because the loop and the fallback below both use the entries without a further
    // check.
    RemoveEmpty(list);
    for (auto& c : list)
        if (c->CompareTag("MainCamera")) return c.get();
    return list.empty() ? nullptr : list.front().get();
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::WorldUnitsPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(Screen::height()); }

Rect Camera::ViewRect() const {
    Vector3 p = transform().position();
    float h = orthographicSize, w = orthographicSize * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

// With size 30 and aspect 2, the half extents are 60 by 30. For an unrotated camera at the origin,
// world (30, 15) gives viewport (0.75, 0.75). The z returned is the distance along the camera's
// own axis.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    float h = orthographicSize, w = orthographicSize * aspect();
    return {0.5f + local.x / (2 * w), 0.5f + local.y / (2 * h), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float h = orthographicSize, w = orthographicSize * aspect();
    Vector3 local{(viewport.x - 0.5f) * 2 * w, (viewport.y - 0.5f) * 2 * h, viewport.z};
    Vector3 world = transform().position() + transform().rotation() * local;
    // The input z becomes the world z, replacing the computed one, so a point with z 0 lands on
    // the plane z = 0 wherever the camera stands.
    world.z = viewport.z;
    return world;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) {
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The comparisons are inclusive: a box that just touches the view's edge counts as seen.
bool Camera::SeesBox(Vector2 center, Vector2 halfSize) const {
    Rect view = ViewRect();
    // Generous for a rotated camera: compare against the view's bounding circle then.
    return center.x + halfSize.x >= view.xMin() && center.x - halfSize.x <= view.xMax() &&
           center.y + halfSize.y >= view.yMin() && center.y - halfSize.y <= view.yMax();
}

}  // namespace engine
