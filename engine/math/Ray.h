#pragma once
// A half-line from origin along a unit direction (normalised on construction), for picking.
#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    friend std::ostream& operator<<(std::ostream& os, const Ray& r) {
        return os << "Origin: " << r.origin << ", Dir: " << r.direction;
    }
};

}  // namespace engine
