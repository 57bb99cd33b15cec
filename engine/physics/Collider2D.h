#pragma once
// Colliders: an object's shapes in the 2D physics world. Each attaches to the nearest enabled
// Rigidbody2D on its object or an ancestor; one with none gets a body of its own that follows the
// transform. Shapes scale with the object's lossy scale. Enabling adds the shapes to the world,
// disabling (or deactivating the object) takes them out.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsModule;
struct ShapeSet;

// An axis-aligned box in world space.
struct Bounds2D {
    Vector2 center;
    Vector2 extents;  // half the size
    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
    Vector2 size() const { return extents * 2.0f; }
    bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

// Where a collider's shapes sit in its body's frame: its own scale, then a turn, then a shift.
struct ShapeFrame {
    Vector2 translation;
    float angle = 0;  // radians
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 local) const {
        Vector2 s{local.x * scale.x, local.y * scale.y};
        float c = std::cos(angle), n = std::sin(angle);
        return {c * s.x - n * s.y + translation.x, n * s.x + c * s.y + translation.y};
    }
    // The factor a circle's radius grows by.
    float RadiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
    bool operator==(const ShapeFrame&) const = default;
};

class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, Component)
public:
    ENGINE_FIELD(bool, isTrigger, false);
    ENGINE_FIELD(Vector2, offset);

    ~Collider2D() override;

    // The world box around the shapes as of the last physics step; zero size while out of the world.
    Bounds2D bounds() const;
    // The body the shapes are on; nullptr when the collider has its own implicit body.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    // Adds this collider's shapes, placed by the frame, to the set; logs and adds none when the
    // geometry is unusable.
    virtual void BuildShapes(const ShapeFrame& frame, ShapeSet& out) const = 0;
    // Whether the class's own geometry fields differ from what the shapes were last built from.
    virtual bool GeometryChanged() const = 0;
    virtual void KeepGeometry() = 0;

private:
    friend class PhysicsModule;
    friend class Physics2D;

    b2Body* body_ = nullptr;     // the body the fixtures are on
    b2Body* ownBody_ = nullptr;  // the implicit body, when no rigidbody carries the collider
    Handle<Rigidbody2D> attached_;
    std::vector<b2Fixture*> fixtures_;
    ShapeFrame builtFrame_;
    Vector2 builtOffset_;
    int builtLayer_ = -1;
    bool builtTrigger_ = false;
    Vector2 localCenter_;    // middle of the shapes in the body's frame
    Vector2 localExtents_;   // half size of the shapes' box in the body's frame
    std::uint64_t creationOrder_ = 0;
    int listIndex_ = -1;     // place in the physics module's collider list
};

}  // namespace engine
