#pragma once
// A rotation as a unit quaternion (x, y, z, w). Angles are in degrees; Euler angles apply Z,
// then X, then Y, so Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#include <ostream>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // A positive angle turns forward towards right about up, and forward towards down about right.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The rotation that turns `from` onto `to` by the shortest arc.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // A rotation whose forward is `forward` and whose up is as close to `upwards` as it can be.
    // A zero forward gives identity; an up parallel to forward is replaced by the shortest arc.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter way, t clamped: cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Unit length; identity for a (nearly) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // Each angle in [0, 360), decomposed in the same Z, X, Y order Euler builds with.
    Vector3 eulerAngles() const;
    // The angle (degrees, [0, 360]) and unit axis; identity reports axis right().
    void ToAngleAxis(float& angle, Vector3& axis) const;

    std::string ToString() const;

    // a * b applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    // True when both describe (nearly) the same rotation; q and -q count as equal.
    friend bool operator==(const Quaternion& a, const Quaternion& b);
    friend std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }
};

}  // namespace engine
