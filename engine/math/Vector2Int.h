/*
 * Ints get their arithmetic, exact comparison and printing from VectorCommon, while this type
 * supplies the named components behind operator[]. Conversion to Vector2 is implicit; coming back
 * takes an explicit choice of floor, ceil or round.
 */
#pragma once
// A 2D vector of ints for grid cells and pixel coordinates; hashable, so it can key a map.
#include <cstddef>
#include <functional>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int : detail::VectorCommon<Vector2Int, int, 2> {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    constexpr operator Vector2() const { return {float(x), float(y)}; }

    // BadIndex throws, so the x after the comma is never reached; it gives that branch the type
    // int&, which keeps the whole conditional assignable.
    constexpr int& operator[](int i) { return i == 0 ? x : i == 1 ? y : (BadIndex(i), x); }
    constexpr int operator[](int i) const { return i == 0 ? x : i == 1 ? y : (BadIndex(i), x); }

    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // Going through unsigned first stops a negative y from sign-extending over x: (1, -1)
        // packs to 0x00000001FFFFFFFF.
        const auto packed = (static_cast<unsigned long long>(static_cast<unsigned>(v.x)) << 32) | static_cast<unsigned>(v.y);
        return std::hash<unsigned long long>()(packed);
    }
};
