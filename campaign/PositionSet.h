#pragma once
// World positions used as exact keys (cell centres and wall places), kept in the order they
// were first added, so a draw of "the k-th taken place" means the same place on every run.
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "engine/math/Vector3.h"

class PositionSet {
public:
    // False when the position was already a key.
    bool Add(const engine::Vector3& position) {
        if (!index_.emplace(Key(position), keys_.size()).second) return false;
        keys_.push_back(position);
        return true;
    }
    bool Contains(const engine::Vector3& position) const { return index_.count(Key(position)) != 0; }
    std::size_t Count() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    // In insertion order.
    const std::vector<engine::Vector3>& Keys() const { return keys_; }
    void Clear() {
        keys_.clear();
        index_.clear();
    }

private:
    // Compared as floats, so 0 and -0 are one key, as the places computed from either side of an
    // edge must be.
    using KeyType = std::tuple<float, float, float>;
    static KeyType Key(const engine::Vector3& p) { return {p.x, p.y, p.z}; }

    std::vector<engine::Vector3> keys_;
    std::map<KeyType, std::size_t> index_;
};
