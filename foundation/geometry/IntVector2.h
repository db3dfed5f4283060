#pragma once
// An integer grid cell of the village grid (or a wall slot in half cells). Saved as a record
// with "x" and "y"; as a map key it is the text "x:y", the same as ToString.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "foundation/save/BsonTypes.h"

namespace Utility {

struct IntVector2 {
    int x = 0;
    int y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(int x, int y) : x(x), y(y) {}
    // Each component rounded to the nearest int, halves to even (2.5 -> 2, -2.5 -> -2).
    explicit IntVector2(const engine::Vector2& v);

    static constexpr IntVector2 one() { return {1, 1}; }
    static constexpr IntVector2 up() { return {0, 1}; }
    static constexpr IntVector2 down() { return {0, -1}; }
    static constexpr IntVector2 right() { return {1, 0}; }
    static constexpr IntVector2 left() { return {-1, 0}; }

    friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr IntVector2 operator-(IntVector2 a, IntVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr IntVector2 operator-(IntVector2 a) { return {-a.x, -a.y}; }
    friend constexpr IntVector2 operator*(IntVector2 a, int k) { return {a.x * k, a.y * k}; }
    friend constexpr IntVector2 operator*(int k, IntVector2 a) { return a * k; }
    friend constexpr bool operator==(IntVector2 a, IntVector2 b) = default;
    bool Equals(const IntVector2& other) const { return *this == other; }

    // x XOR (y << 2): saved village data never depends on it, but lookups order by it.
    constexpr int GetHashCode() const {
        return x ^ static_cast<int>(static_cast<unsigned>(y) << 2);
    }
    std::string ToString() const;

    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return static_cast<engine::Vector2>(*this).magnitude(); }
    engine::Vector2 Normalized() const { return static_cast<engine::Vector2>(*this).normalized(); }
    constexpr operator engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // The save format's side.
    std::string ToBsonKey() const { return ToString(); }
    static std::optional<IntVector2> FromBsonKey(std::string_view text);
    static void BsonFields(BsonFieldList<IntVector2>& f) {
        f.Add("x", &IntVector2::x);
        f.Add("y", &IntVector2::y);
    }
};

}  // namespace Utility

template <>
struct std::hash<Utility::IntVector2> {
    std::size_t operator()(const Utility::IntVector2& v) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(v.GetHashCode()));
    }
};

ATOLL_BSON_RECORD(Utility::IntVector2, "Utility.IntVector2");
ATOLL_BSON_KEY(Utility::IntVector2);
