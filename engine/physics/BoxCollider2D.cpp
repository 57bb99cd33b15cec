/*
 * Turns a box's size and offset into one convex polygon in its body's frame, and remembers the
 * size it was built from.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSet& out) const {
    Vector2 h = size * 0.5f;
    // The offset is added before Apply, so it is scaled and turned along with the corners.
    std::vector<Vector2> corners{frame.Apply(offset + Vector2{-h.x, -h.y}), frame.Apply(offset + Vector2{h.x, -h.y}),
                                 frame.Apply(offset + Vector2{h.x, h.y}), frame.Apply(offset + Vector2{-h.x, h.y})};
    if (!out.AddConvex(corners)) Log::Error("BoxCollider2D: the box has no area on " + gameObject().name());
}

void BoxCollider2D::KeepGeometry() { builtSize_ = size; }

}  // namespace engine
