#pragma once
// Position, rotation and scale of an object, relative to its parent, and the hierarchy.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform, Component)
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    // Axes of the object in world space; "right" is the facing of ships and shots.
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    // Turns the object so that its right axis points along the direction (in the xy plane).
    // A zero-length direction keeps the current rotation.
    void SetRight(Vector3 direction);
    void SetUp(Vector3 direction);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
    void Translate(Vector3 delta, bool inWorldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
    void Rotate(Vector3 axis, float degrees, bool inWorldSpace = false);

    Transform* parent() const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    std::vector<Transform*> children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names separated by '/'; nullptr when missing.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;

    // The world pose is kept until this transform or one above it changes (or moves under
    // another parent); this forgets it here and below.
    void Moved() {
        if (worldKnown_) ForgetWorld();
    }

private:
    void ForgetWorld();
    void KnowWorld() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    // Known world pose; while known here, it is known all the way up.
    mutable bool worldKnown_ = false;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
