/*
 * Steps a body's motion and keeps it registered with the physics world while it is enabled. Move
 * targets and forces set between steps are only stored; Integrate applies or drops them at the
 * next step and clears them. The transform alone holds the pose, so position and rotation read
 * straight from it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

// Pending move targets and gathered force are not copied, so a copy starts with no requests of its
// own.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag) {}

void Rigidbody::OnEnable() { Runtime::Current().System<PhysicsWorld>().Add(*this); }
void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(const Vector3& p) {
    // Drops any waiting MovePosition, which would otherwise undo this teleport at the next step.
    hasMovePosition_ = false;
    transform().SetPosition(p);
}
void Rigidbody::SetRotation(const Quaternion& q) {
    hasMoveRotation_ = false;
    transform().SetRotation(q);
}
void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
}
void Rigidbody::AddForce(const Vector3& force) { force_ += force; }

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    Transform& t = transform();
    if (hasMovePosition_) t.SetPosition(movePosition_);
    if (hasMoveRotation_) t.SetRotation(moveRotation_);
    hasMovePosition_ = hasMoveRotation_ = false;
    if (isKinematic || dt <= 0.0f) {
        force_ = Vector3::zero();
        return;
    }
    if (mass > 0.0f) velocity += force_ * (dt / mass);
    force_ = Vector3::zero();
    // Velocity changes before position: from rest, gravity of -10 over 0.02 s gives -0.2, which
    // then moves the body by -0.004.
    if (useGravity) velocity += gravity * dt;
    // This factor stays between 0 and 1 for positive drag, so damping never reverses the motion,
    // however long the step.
    if (drag > 0.0f) velocity = velocity * (1.0f / (1.0f + drag * dt));
    if (angularDrag > 0.0f) angularVelocity = angularVelocity * (1.0f / (1.0f + angularDrag * dt));
    if (velocity.sqrMagnitude() > 0.0f) t.SetPosition(t.position() + velocity * dt);
    const float speed = angularVelocity.magnitude();
    if (speed > 0.0f)
        t.SetRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, angularVelocity / speed) * t.rotation());
}

}  // namespace engine
