#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

ENGINE_ENUM(CapsuleDirection2D, Vertical, Horizontal)

// A box with round ends along its direction; as wide as it is long it is a circle.
class CapsuleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CapsuleCollider2D, Collider2D)
public:
    ENGINE_FIELD(Vector2, size, 0.5f, 1.0f);
    ENGINE_FIELD(CapsuleDirection2D, direction, CapsuleDirection2D::Vertical);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeSet& out) const override;
    bool GeometryChanged() const override {
        return size != builtSize_ || direction != builtDirection_;
    }
    void KeepGeometry() override;

private:
    Vector2 builtSize_;
    CapsuleDirection2D builtDirection_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
