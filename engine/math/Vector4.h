#pragma once
// A 4D vector of floats: homogeneous coordinates and shader parameters.
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 : detail::VectorOps<Vector4, 4> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    // w = 0, so a converted Vector3 is a direction; the reverse conversion drops w.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr operator Vector3() const { return {x, y, z}; }

    constexpr float& operator[](int i) {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : i == 3 ? w : (BadIndex(i), x);
    }
    constexpr float operator[](int i) const {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : i == 3 ? w : (BadIndex(i), x);
    }
};

}  // namespace engine
