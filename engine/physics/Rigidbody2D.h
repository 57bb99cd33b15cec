#pragma once
// A body in the 2D physics world. Every body is dynamic with no gravity, unless it is held in place
// (`freezePosition`), when nothing but game code moves it. Game code moves a body with
// MovePosition/MoveRotation (applied at the next physics step) or by setting the transform; the
// step's result is written back to the transform.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsModule;

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D, Component)
public:
    ENGINE_FIELD(float, mass, 1.0f);
    ENGINE_FIELD(float, linearDrag, 0.0f);
    ENGINE_FIELD(float, angularDrag, 0.05f);
    ENGINE_FIELD(bool, freezeRotation, false);
    // Contacts, forces and velocities never move the body; game code still places and turns it.
    ENGINE_FIELD(bool, freezePosition, false);
    // Sweeps the body's path each step so a fast mover reports what it passed through.
    ENGINE_FIELD(bool, continuous, false);

    ~Rigidbody2D() override;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose as of the last physics step (the transform's while out of the world).
    Vector2 position() const;
    float rotation() const;  // z degrees
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);
    void MoveRotation(Quaternion rotation);
    void AddForce(Vector2 force);
    void AddTorque(float torque);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsModule;

    b2Body* body_ = nullptr;
    std::vector<Handle<Collider2D>> colliders_;  // colliders whose fixtures are on this body
    std::optional<Vector2> pendingPosition_;
    std::optional<float> pendingRotation_;
    Vector2 velocityWhileOut_;
    // The transform's pose after the last sync, to notice moves made by game code.
    Vector2 syncedPosition_;
    Quaternion syncedRotation_;
    // The body's pose at that moment, to notice moves made by the step.
    Vector2 syncedBodyPosition_;
    float syncedBodyAngle_ = 0;  // radians
    Vector2 sweepStart_;
    float sweepStartAngle_ = 0;
    // Settings last handed to the body.
    float appliedMass_ = -1;
    float appliedLinearDrag_ = -1;
    float appliedAngularDrag_ = -1;
    bool appliedFreeze_ = false;
    bool appliedHeld_ = false;
    bool appliedContinuous_ = false;
    bool massDirty_ = true;
    // The box around the colliders in the body's frame, for the sweep's size test.
    Vector2 boxMin_, boxMax_;
    bool boxDirty_ = true;
    int listIndex_ = -1;  // place in the physics module's body list
};

}  // namespace engine
