#pragma once
// The orthographic camera: what part of the world the screen shows, and the conversions between
// screen pixels (origin bottom-left), viewport (0..1) and world coordinates.
#include "engine/core/GameObject.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    // Half the height of the view, in world units.
    ENGINE_FIELD(float, orthographicSize, 30.0f);
    ENGINE_FIELD(Color, backgroundColor, 0.02f, 0.03f, 0.06f, 1.0f);
    // Cameras draw from low depth to high.
    ENGINE_FIELD(float, depth, 0.0f);

    // The camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* main();

    float aspect() const;
    // The visible world rectangle.
    Rect ViewRect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    static Vector3 ViewportToScreenPoint(Vector3 viewport);
    static Vector3 ScreenToViewportPoint(Vector3 screen);
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;
    // Whether a world-space box (centre, half size) lies at least partly in view.
    bool SeesBox(Vector2 center, Vector2 halfSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
