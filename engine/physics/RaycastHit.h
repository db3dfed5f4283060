#pragma once
// What a ray or sphere cast reports about one collider it hit, and how queries treat triggers.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
    UseGlobal,  // follow Physics::queriesHitTriggers
    Ignore,
    Collide,
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> colliderRef;  // a handle, so a kept hit reads absent once the collider is gone

    Collider* collider() const { return colliderRef.Get(); }
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
