/*
 * Ties a collider's life to the current physics module, which it joins when enabled and leaves
 * when disabled or destroyed, and answers bounds and point tests from the fixtures the module
 * built for it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

namespace {
std::uint64_t& CreationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}
}  // namespace

Collider2D::Collider2D() : creationOrder_(++CreationCounter()) {}

Collider2D::~Collider2D() {
    // Current() is null when no module exists, so a collider that outlives it does nothing here.
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveCollider(*this);
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) return {transform().position(), {}};
    // Seeded from a real box, as Combine only grows what it starts with.
    b2AABB box = ExactBox(*fixtures_[0], 0);
    for (b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) box.Combine(ExactBox(*f, child));
    return {FromB2(box.GetCenter()), FromB2(box.GetExtents())};
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_.get(); }

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

}  // namespace engine
