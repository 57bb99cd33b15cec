#pragma once
// One frame's mapping from the world to screen pixels (origin bottom-left), taken from the
// camera, and the helpers renderers use to turn their shapes into triangles.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw.h"

namespace engine {

class Camera;
class Transform;

struct RenderView {
    Vector2 cameraPosition;
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;
    float pixelsPerUnit = 1.0f;
    Vector2 screenCenter;
    // The world box the screen shows (grown to hold a turned view).
    Rect worldBox;

    static RenderView FromCamera(const Camera& camera, int screenWidth, int screenHeight);
    Vector2 ToScreen(Vector2 world) const {
        Vector2 d = world - cameraPosition;
        return {screenCenter.x + pixelsPerUnit * (cosAngle * d.x + sinAngle * d.y),
                screenCenter.y + pixelsPerUnit * (cosAngle * d.y - sinAngle * d.x)};
    }
    bool Sees(const Rect& box) const {
        return box.xMax() >= worldBox.xMin() && box.xMin() <= worldBox.xMax() && box.yMax() >= worldBox.yMin() &&
               box.yMin() <= worldBox.yMax();
    }
};

// An object's local plane in world space: origin and the world images of its x and y axes.
struct WorldBasis {
    Vector2 origin;
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};

    static WorldBasis Of(const Transform& transform);
    Vector2 At(Vector2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    // The world box of a local rectangle.
    Rect BoundsOf(Rect local) const;
};

// What a renderer draws with this frame.
struct RenderContext {
    DrawTarget& target;
    RenderView view;
    // Reused vertex storage.
    std::vector<DrawVertex> vertices;

    // Appends a quad: four corners in world space (bottom-left, bottom-right, top-right,
    // top-left) and the matching texture corners.
    void AddQuad(const Vector2 (&world)[4], Rect uv, Color color);
    void Flush(const Texture* texture, BlendMode blend);
};

}  // namespace engine
