/*
 * A box-shaped collider that asks to be rebuilt once its size differs from the one last built.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)
public:
    ENGINE_FIELD(Vector2, size, 1.0f, 1.0f);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeSet& out) const override;
    // Compared exactly, so even a tiny change rebuilds.
    bool GeometryChanged() const override { return size != builtSize_; }
    void KeepGeometry() override;

private:
    Vector2 builtSize_;
};

}  // namespace engine
