#pragma once
// A sphere in the object's local space; the largest axis of the world scale scales its radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    shapes::Shape ComputeWorldShape() const override;
};

}  // namespace engine
