#pragma once
// A box in the object's local space (centre and full size), scaled and turned with the transform.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    shapes::Shape ComputeWorldShape() const override;
};

}  // namespace engine
