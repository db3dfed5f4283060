#pragma once
// Base of the collision shapes on a game object. While enabled on an active object it is part of
// the physics world, on its object's layer; the world keeps its pose as of the last step or sync.
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    // Trigger colliders report contacts to ITriggerListener and are seen by queries only when
    // these ask for triggers.
    bool isTrigger = false;

    // The world box of the shape as the physics world holds it; empty while not in the world.
    Bounds bounds() const;
    // The point of the shape nearest to position, position itself when inside; position when the
    // collider is not in the world.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }
    // A ray against this collider only, whatever its layer and trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The rigid body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;

    // The shape in world space from the current transform (what the next sync will store).
    virtual shapes::Shape ComputeWorldShape() const = 0;
    // In the physics world now.
    bool inWorld() const { return proxy_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int proxy_ = -1;
};

}  // namespace engine
