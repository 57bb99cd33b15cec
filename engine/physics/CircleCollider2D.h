/*
 * A round collider that stays round under uneven scale and is rebuilt when its radius changes.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)
public:
    ENGINE_FIELD(float, radius, 0.5f);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeSet& out) const override;
    // False right after a build, since KeepGeometry has just stored the radius.
    bool GeometryChanged() const override { return radius != builtRadius_; }
    void KeepGeometry() override;

private:
    float builtRadius_ = 0;
};

}  // namespace engine
