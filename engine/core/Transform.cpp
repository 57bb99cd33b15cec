/*
 * Stores each pose relative to the parent and works out the world pose when asked, keeping it
 * until it is forgotten. KnowWorld fills the cache from the ancestors down, so a transform with a
 * known pose has known ancestors; ForgetWorld relies on that to stop early. Setters that take
 * world values convert them to local ones through the parent. The hierarchy itself belongs to the
 * game objects and is changed through World.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A flattened axis inverts to 0 instead of infinity: scale (2, 0, 4) gives (0.5, 0, 0.25). Points
// taken into such a space get 0 on that axis rather than NaN.
Vector3 SafeInverse(Vector3 s) {
    auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

void Transform::ForgetWorld() {
    // Below a forgotten pose nothing is known either, so the walk stops there.
    worldKnown_ = false;
    for (auto& child : gameObject().childObjects())
        if (child->transform().worldKnown_) child->transform().ForgetWorld();
}

void Transform::KnowWorld() const {
    if (worldKnown_) return;
    Transform* p = parent();
    if (p) {
        // The parent's cached fields are read directly below, so they must be brought up to date
        // first.
        p->KnowWorld();
        // Scale applies first, then rotation, then the offset: under an unrotated parent at x = 10
        // with x scale 2, a local x of 3 lands at 16.
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * Vector3::Scale(p->worldScale_, localPosition_);
        // Normalized at every level so that rounding errors do not build up down a deep chain.
        worldRotation_ = (p->worldRotation_ * localRotation_).Normalized();
        worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldKnown_ = true;
}

Vector3 Transform::position() const {
    KnowWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    KnowWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    localRotation_ = (p ? p->rotation().Inverse() * q.Normalized() : q).Normalized();
    Moved();
}

Vector3 Transform::lossyScale() const {
    KnowWorld();
    return worldScale_;
}

void Transform::SetRight(Vector3 direction) {
    Vector2 d{direction.x, direction.y};
    // Just x and y count. A direction with almost no length in that plane has no angle, so the
    // rotation is left as it was.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::FaceDirection2D(d));
}

void Transform::SetUp(Vector3 direction) {
    Vector2 d{direction.x, direction.y};
    if (d.sqrMagnitude() < 1e-12f) return;
    // Up along d means right along d turned a quarter clockwise.
    SetRotation(Quaternion::FaceDirection2D({d.y, -d.x}));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: offset, rotation, then scale.
    return Vector3::Scale(SafeInverse(lossyScale()), rotation().Inverse() * (world - position()));
}

void Transform::Translate(Vector3 delta, bool inWorldSpace) {
    // A local delta is turned but not scaled, so moving by 1 along the own axis covers one world
    // unit whatever the scale.
    SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (inWorldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::Rotate(Vector3 axis, float degrees, bool inWorldSpace) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (inWorldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

// Moves the object under another parent, or to the top level for null. The world pose and active
// state are read before the move, because afterwards they would be derived from the new parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) return;
    // Starts at newParent itself, so making a transform its own parent is refused as well. A loop
    // would leave the upward walks, such as root(), without an end.
    for (Transform* t = newParent; t; t = t->parent())
        if (t == this) {
            Log::Error("Transform: cannot make " + self.name() + " a child of its own descendant");
            return;
        }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = self.activeInHierarchy();
    GameObject* oldParent = self.parentObject();

    World::Get().Reparent(self, newParent ? &newParent->gameObject() : nullptr);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Dividing by the new parent's scale keeps the size: world scale 2 under a parent of scale
        // 4 becomes local 0.5. An axis where the parent's scale is 0 gets local scale 0.
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        SetLocalScale(Vector3::Scale(worldScale, SafeInverse(parentScale)));
    }
    // An object is active if its own flag is set and its parent is active; at the top level the
    // scene must be live instead. The trees are switched just when this differs from before, after
    // the pose has been settled.
    bool nowActive = self.activeSelf() && (newParent ? newParent->gameObject().activeInHierarchy()
                                                     : self.scene() && self.scene()->isLive());
    if (wasActive && !nowActive) World::Get().DeactivateTree(self);
    else if (!wasActive && nowActive) World::Get().ActivateTree(self);
    World::Get().NotifyChildrenChanged(oldParent);
    World::Get().NotifyChildrenChanged(newParent ? &newParent->gameObject() : nullptr);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject().childObjects().size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject().childObjects();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->transform();
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> out;
    for (auto& c : gameObject().childObjects()) out.push_back(&c->transform());
    return out;
}

int Transform::GetSiblingIndex() const { return World::Get().SiblingIndex(gameObject()); }

void Transform::SetSiblingIndex(int index) {
    World::Get().MoveSibling(gameObject(), index);
    World::Get().NotifyChildrenChanged(gameObject().parentObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks down one level per part of the path: "Arm/Hand" looks for a direct child Arm, then for
// Hand among its children. The first sibling with a matching name wins, with no return to try a
// later one, and a missing part gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& c : t->gameObject().childObjects())
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        t = next;
        if (slash == std::string::npos) break;
        // A trailing slash leaves start equal to the path's size, so one more, empty part is
        // looked up, which matches only a child with an empty name.
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, since the walk begins with this.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

}  // namespace engine
