#pragma once
// A capsule along a local axis (direction 0 = X, 1 = Y, 2 = Z): height is the full length, caps
// included. The scale along the axis scales the height, the larger other axis the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    shapes::Shape ComputeWorldShape() const override;
};

}  // namespace engine
