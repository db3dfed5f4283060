#pragma once
// A 3D vector of floats in the world's left-handed frame: X right, Y up, Z forward.
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 : detail::VectorOps<Vector3, 3> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // A 2D point on the XY plane (z = 0); the reverse conversion drops z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : (BadIndex(i), x); }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : (BadIndex(i), x); }

    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // The usual formula; in this left-handed frame Cross(up, forward) = right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Positive when turning from `from` to `to` is a positive rotation about axis, matching
    // Quaternion::AngleAxis: SignedAngle(forward, right, up) = +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
};

}  // namespace engine
