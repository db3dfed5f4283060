#pragma once
// Grid rounding, the step costs and distances of the unit path finder (cells as int pairs, 10 a
// straight step and 14 a diagonal one), and small list utilities drawing from engine::Random.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

class VectorExtensions {
public:
    using GridPair = std::pair<int, int>;

    // The centre of the unit cell under v on the ground: (floor(x) + 0.5, y, floor(z) + 0.5).
    static engine::Vector3 GridRound(const engine::Vector3& v);
    // Each component to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static engine::Vector3 Round(const engine::Vector3& v);
    // a when it is strictly longer than b, else b.
    static engine::Vector3 MaxMagnitude(const engine::Vector3& a, const engine::Vector3& b);
    static float SqrDistance(const engine::Vector3& a, const engine::Vector3& b);
    // The squared distance after taking `subtract` off the length of a - b (sizes of two bodies).
    static float SqrDistance(const engine::Vector3& a, const engine::Vector3& b, float subtract);
    // Truncated toward zero.
    static engine::Vector2Int ToInt2(const engine::Vector2& v);

    // 10 when the cells share a row or a column (also for the same cell), else 14.
    static int PathDistance(GridPair a, GridPair b);
    static int Manhattan(GridPair a, GridPair b);
    // Diagonal steps first: max(dx, dy) * 10 + min(dx, dy) * 4.
    static int GridDistance(GridPair a, GridPair b);
    static GridPair ToTuple(const engine::Vector2Int& v);
    // The ground cell of a world point: (round(x), round(z)), halves to even.
    static GridPair ToTuple(const engine::Vector3& v);
    static GridPair Add(GridPair a, GridPair b);
    // The signed unit axis of the largest component; ties go to the later axis, sign(0) is +1.
    static engine::Vector3 MaxDim(const engine::Vector3& v);

    // An empty list throws std::out_of_range.
    template <class T>
    static T& Last(std::vector<T>& list) {
        return list.at(list.size() - 1);
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        static_cast<void>(Last(list));
        list.pop_back();
    }

    // A uniformly drawn element; nothing (and no draw) for an empty list.
    template <class T>
    static std::optional<T> Random(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[Draw(list.size())];
    }
    // The same for value lists: the type's zero value for an empty one.
    template <class T>
    static T RandomStruct(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[Draw(list.size())];
    }
    // Fisher-Yates from the back; one draw per element but the first.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t i = list.size();
        while (i > 1) {
            const std::size_t j = Draw(i);
            --i;
            std::swap(list[j], list[i]);
        }
    }

private:
    // An index in [0, count).
    static std::size_t Draw(std::size_t count) {
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }
};
