/*
 * Supplies the rounding and integer cost arithmetic for grid movement, plus a few vector measures.
 * Costs are scaled by 10 so that a diagonal step, about 1.414 straight ones, fits in an int as 14.
 */
#include "foundation/geometry/VectorExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector3;

Vector3 VectorExtensions::GridRound(const Vector3& v) {
    // Floor rather than truncation keeps negative cells the same size: x = -0.2 gives -0.5, not
    // 0.5.
    return {std::floor(v.x) + 0.5f, v.y, std::floor(v.z) + 0.5f};
}

Vector3 VectorExtensions::Round(const Vector3& v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }

Vector3 VectorExtensions::MaxMagnitude(const Vector3& a, const Vector3& b) {
    return a.sqrMagnitude() > b.sqrMagnitude() ? a : b;
}

float VectorExtensions::SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }

float VectorExtensions::SqrDistance(const Vector3& a, const Vector3& b, float subtract) {
    const Vector3 d = a - b;
    // The size has to come off the length before squaring: length 5 less 2 gives 9, whereas 25 - 4
    // would give 21.
    return (d - d.normalized() * subtract).sqrMagnitude();
}

engine::Vector2Int VectorExtensions::ToInt2(const engine::Vector2& v) {
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
}

int VectorExtensions::PathDistance(GridPair a, GridPair b) {
    // Meant for neighbouring cells, as the actual distance is not looked at: cells five apart in
    // one row still give 10.
    return a.first == b.first || a.second == b.second ? 10 : 14;
}

int VectorExtensions::Manhattan(GridPair a, GridPair b) {
    return (std::abs(a.first - b.first) + std::abs(a.second - b.second)) * 10;
}

int VectorExtensions::GridDistance(GridPair a, GridPair b) {
    const int dx = std::abs(a.first - b.first);
    const int dy = std::abs(a.second - b.second);
    // For dx = 5 and dy = 2, two diagonal steps (28) and three straight ones (30) cost 58, which
    // equals 5 * 10 + 2 * 4.
    return std::max(dx, dy) * 10 + std::min(dx, dy) * 4;
}

VectorExtensions::GridPair VectorExtensions::ToTuple(const engine::Vector2Int& v) { return {v.x, v.y}; }

VectorExtensions::GridPair VectorExtensions::ToTuple(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.z)};
}

VectorExtensions::GridPair VectorExtensions::Add(GridPair a, GridPair b) {
    return {a.first + b.first, a.second + b.second};
}

Vector3 VectorExtensions::MaxDim(const Vector3& v) {
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ax > ay && ax > az) return {Mathf::Sign(v.x), 0.0f, 0.0f};
    if (ay > ax && ay > az) return {0.0f, Mathf::Sign(v.y), 0.0f};
    return {0.0f, 0.0f, Mathf::Sign(v.z)};
}
