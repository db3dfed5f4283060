#pragma once
// A 2D vector of floats: screen and UI positions (origin bottom-left, Y up) and grid-plane maths.
#include "engine/math/VectorBase.h"

namespace engine {

struct Vector2 : detail::VectorOps<Vector2, 2> {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : (BadIndex(i), x); }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : (BadIndex(i), x); }

    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Counter-clockwise is positive: from right() to up() is +90.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // The vector turned a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
};

}  // namespace engine
