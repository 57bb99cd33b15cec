/*
 * Passes calls on to the Box2D body while the component has one, converting between degrees
 * outside and radians inside. Enabling and disabling ask the current PhysicsModule, if there is
 * one, to add or remove the body. Without a body, reads fall back to the transform or stored
 * values.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveBody(*this);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocityWhileOut_; }

// Without a body the velocity is kept for velocity() to return; angular velocity, forces and
// torques are dropped instead.
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_) body_->SetLinearVelocity(ToB2(v));
    else velocityWhileOut_ = v;
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : Vector2(transform().position()); }

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().rotation().zAngle();
}

// Only stores the target, so position() is unchanged for now and a later call replaces an earlier
// one.
void Rigidbody2D::MovePosition(Vector2 target) { pendingPosition_ = target; }

void Rigidbody2D::MoveRotation(float degrees) { pendingRotation_ = degrees; }

void Rigidbody2D::MoveRotation(Quaternion rotation) { pendingRotation_ = rotation.zAngle(); }

// The `true` wakes a sleeping body, which would otherwise ignore the force.
void Rigidbody2D::AddForce(Vector2 force) {
    if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

}  // namespace engine
