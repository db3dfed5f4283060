#pragma once
// A body the physics step moves: gravity and velocity for dynamic bodies, MovePosition and
// MoveRotation for kinematic ones. There is no contact response: bodies pass through colliders.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second about each world axis
    float mass = 1.0f;
    float drag = 0.0f;        // linear damping per second
    float angularDrag = 0.05f;

    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body at once.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Moves the body there at the next physics step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    void AddForce(const Vector3& force);  // acts over the next step only

    // One integration step; called by the physics world.
    void Integrate(float dt, const Vector3& gravity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity();
    Vector3 force_;
};

}  // namespace engine
