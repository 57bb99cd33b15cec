#pragma once
// What a solid contact hook is told about the contact, seen from the component that receives it.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    // Points away from the other collider, toward the receiving one.
    Vector2 normal;
};

struct Collision2D {
    Handle<Collider2D> collider;        // the other side's collider
    Handle<Collider2D> otherCollider;   // the receiving side's own collider
    Handle<GameObject> gameObject;      // the other collider's object
    Handle<Rigidbody2D> rigidbody;      // the other side's body (empty for a collider without one)
    Handle<Rigidbody2D> otherRigidbody;
    // The other side's velocity minus the receiving side's, when the contact began.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
};

}  // namespace engine
