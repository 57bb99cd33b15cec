/*
 * Builds a capsule from a circle at each end and a rectangle between them, or from a single circle
 * when it is no longer than it is wide. The size is scaled first, and the parts are then placed by
 * a frame that only turns and shifts.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

void CapsuleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSet& out) const {
    // Built in the scaled frame so the ends stay round under any scale.
    Vector2 scaled{std::fabs(size.x * frame.scale.x), std::fabs(size.y * frame.scale.y)};
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float width = vertical ? scaled.x : scaled.y;
    float length = vertical ? scaled.y : scaled.x;
    float radius = width * 0.5f;
    if (!(radius > 0) || !(length > 0)) {
        Log::Error("CapsuleCollider2D: the capsule has no area on " + gameObject().name());
        return;
    }
    if (length <= width) {
        out.AddCircle(frame.Apply(offset), radius);
        return;
    }
    // Scale is already in the size and the centre, so this frame must not apply it again.
    ShapeFrame turn{frame.translation, frame.angle, {1, 1}};
    Vector2 center{offset.x * frame.scale.x, offset.y * frame.scale.y};
    Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    Vector2 side = vertical ? Vector2{1, 0} : Vector2{0, 1};
    // Distance from the middle to each end circle's centre: an unscaled vertical size of (0.5, 1)
    // gives radius 0.25 and half 0.25, so the tips reach 0.5.
    float half = length * 0.5f - radius;
    out.AddCircle(turn.Apply(center + axis * half), radius);
    out.AddCircle(turn.Apply(center - axis * half), radius);
    out.AddConvex({turn.Apply(center + axis * half + side * radius), turn.Apply(center + axis * half - side * radius),
                   turn.Apply(center - axis * half - side * radius), turn.Apply(center - axis * half + side * radius)});
}

void CapsuleCollider2D::KeepGeometry() {
    builtSize_ = size;
    builtDirection_ = direction;
}

}  // namespace engine
