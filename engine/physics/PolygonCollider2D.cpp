/*
 * Builds the collider's shapes from its points, moved by the offset and then the frame. A convex
 * outline goes in whole and a concave one as triangles; bad outlines are logged and add nothing.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSet& out) const {
    if (points.size() < 3) {
        Log::Error("PolygonCollider2D: fewer than 3 points on " + gameObject().name());
        return;
    }
    std::vector<Vector2> outline;
    for (Vector2 p : points) outline.push_back(frame.Apply(offset + p));
    if (IsConvex(outline)) {
        if (!out.AddConvex(outline)) Log::Error("PolygonCollider2D: the outline has no area on " + gameObject().name());
        return;
    }
    std::vector<std::vector<Vector2>> triangles;
    if (!Triangulate(outline, triangles)) {
        Log::Error("PolygonCollider2D: the outline crosses itself on " + gameObject().name());
        return;
    }
    // The result is ignored on purpose of shape: a sliver without usable area adds nothing, while
    // the other triangles still count.
    for (const auto& triangle : triangles) out.AddConvex(triangle);
}

void PolygonCollider2D::KeepGeometry() { builtPoints_ = points; }

}  // namespace engine
