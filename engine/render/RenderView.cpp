/*
 * Turns a camera into a world-to-pixel mapping, and shapes into lists of screen triangles.
 * FromCamera settles scale, turn and the visible world box for one screen size. WorldBasis carries
 * an object's local plane into world space, where its bounds can be held against that box.
 * RenderContext gathers quads through the view and hands them to the target in one call at Flush.
 */
#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

RenderView RenderView::FromCamera(const Camera& camera, int screenWidth, int screenHeight) {
    RenderView v;
    const Transform& t = camera.transform();
    v.cameraPosition = t.position();
    float angle = t.rotation().zAngle() * Mathf::Deg2Rad;
    v.cosAngle = std::cos(angle);
    v.sinAngle = std::sin(angle);
    // The lower limit keeps pixelsPerUnit finite and positive when orthographicSize is zero or
    // negative.
    float halfHeight = std::max(camera.orthographicSize, 1e-4f);
    v.pixelsPerUnit = static_cast<float>(screenHeight) / (2.0f * halfHeight);
    v.screenCenter = {screenWidth * 0.5f, screenHeight * 0.5f};
    float hw = halfHeight * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Half extents of the upright box around the turned view. With hw 16 and halfHeight 9, a
    // quarter turn gives ex 9 and ey 16.
    float ex = std::fabs(v.cosAngle) * hw + std::fabs(v.sinAngle) * halfHeight;
    float ey = std::fabs(v.sinAngle) * hw + std::fabs(v.cosAngle) * halfHeight;
    v.worldBox = {v.cameraPosition.x - ex, v.cameraPosition.y - ey, 2 * ex, 2 * ey};
    return v;
}

WorldBasis WorldBasis::Of(const Transform& transform) {
    WorldBasis b;
    Vector3 o = transform.TransformPoint({0, 0, 0});
    b.origin = o;
    // Subtracting the transformed origin takes the translation out, so each axis holds only turn
    // and scale.
    b.xAxis = Vector2(transform.TransformPoint({1, 0, 0})) - b.origin;
    b.yAxis = Vector2(transform.TransformPoint({0, 1, 0})) - b.origin;
    return b;
}

Rect WorldBasis::BoundsOf(Rect local) const {
    Vector2 c[4] = {At({local.xMin(), local.yMin()}), At({local.xMax(), local.yMin()}),
                    At({local.xMax(), local.yMax()}), At({local.xMin(), local.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A turned or mirrored basis can put any corner at an extreme, so all four are compared.
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RenderContext::AddQuad(const Vector2 (&world)[4], Rect uv, Color color) {
    // Texture v runs down the image, so the bottom corners take the larger v.
    DrawVertex bl{view.ToScreen(world[0]), color, {uv.xMin(), uv.yMax()}};
    DrawVertex br{view.ToScreen(world[1]), color, {uv.xMax(), uv.yMax()}};
    DrawVertex tr{view.ToScreen(world[2]), color, {uv.xMax(), uv.yMin()}};
    DrawVertex tl{view.ToScreen(world[3]), color, {uv.xMin(), uv.yMin()}};
    vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
}

// One texture and blend mode apply to every quad gathered since the last flush, so flush before
// either changes.
void RenderContext::Flush(const Texture* texture, BlendMode blend) {
    if (!vertices.empty()) target.Triangles(texture, vertices.data(), static_cast<int>(vertices.size()), blend);
    vertices.clear();
}

}  // namespace engine
