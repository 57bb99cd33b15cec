/*
 * Adds one circle to the set, or logs and adds none when its scaled radius is not above 0.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSet& out) const {
    // Radius 0.5 under scale (2, -3) gives 1.5.
    float r = radius * frame.RadiusScale();
    if (!(r > 0)) {
        Log::Error("CircleCollider2D: the radius is not above 0 on " + gameObject().name());
        return;
    }
    out.AddCircle(frame.Apply(offset), r);
}

void CircleCollider2D::KeepGeometry() { builtRadius_ = radius; }

}  // namespace engine
