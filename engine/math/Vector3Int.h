/*
 * Layers a third int component on the shared VectorCommon operations, which reach x, y and z
 * through operator[]. Exact operator== and the hash read the same three values, so equal cells
 * hash alike.
 */
#pragma once
// A 3D vector of ints for cells in layered grids; hashable, so it can key a map.
#include <cstddef>
#include <functional>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int : detail::VectorCommon<Vector3Int, int, 3> {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
    // A float holds each int exactly only up to 16777216 in size; beyond that the conversion
    // rounds, so 16777217 becomes 16777216.
    constexpr operator Vector3() const { return {float(x), float(y), float(z)}; }

    constexpr int& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : (BadIndex(i), x); }
    constexpr int operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : (BadIndex(i), x); }

    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        std::size_t h = std::hash<int>()(v.x);
        // The multiply between XORs makes component order count. Where std::hash<int> returns its
        // argument and size_t has 64 bits, (1, 0, 0) gives 1000006000009 but (0, 1, 0) gives
        // 1000003. Different cells may still collide; operator== separates them.
        h = h * 1000003u ^ std::hash<int>()(v.y);
        return h * 1000003u ^ std::hash<int>()(v.z);
    }
};
