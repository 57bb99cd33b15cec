#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An outline in the object's local space, convex or not (a concave one is cut into triangles).
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, Collider2D)
public:
    ENGINE_FIELD(std::vector<Vector2>, points);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeSet& out) const override;
    bool GeometryChanged() const override { return points != builtPoints_; }
    void KeepGeometry() override;

private:
    std::vector<Vector2> builtPoints_;
};

}  // namespace engine
