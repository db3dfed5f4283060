/*
 * Splits the passable nodes of a grid into zones of one tag and lists the nodes just outside each
 * zone. Build first floods zone by zone, with order_ serving both as the flood's queue and as the
 * list of nodes grouped by zone. It then walks those groups to collect borders, which needs the
 * zone numbers of the whole grid to be final.
 */
#include "engine/pathfinding/ZoneMap.h"

#include "engine/pathfinding/GridGraph.h"

namespace engine {

void ZoneMap::Build(const GridGraph& graph) {
    const std::vector<std::uint8_t>& codes = graph.searchCodes();
    const int stride = graph.paddedWidth();
    const int n = static_cast<int>(codes.size());
    // Held in 64 bits so that shifting by 32 for a blocked node is defined and yields 0.
    const std::uint64_t pass = tagMask_;  // bit 32 (blocked) is never set
    auto passes = [&](int i) { return ((pass >> codes[static_cast<std::size_t>(i)]) & 1u) != 0; };
    // Straight steps first, then diagonals with their two side steps.
    const int offset[8] = {-stride, 1, stride, -1, 1 - stride, 1 + stride, stride - 1, -1 - stride};
    // Indices into offset: diagonal 5 (1 + stride) needs steps 1 and 2, so both nodes beside the
    // corner must pass.
    const int sideA[8] = {0, 0, 0, 0, 0, 1, 2, 3};
    const int sideB[8] = {0, 0, 0, 0, 1, 2, 3, 0};
    // The side nodes need only pass the mask, not share the tag, so a diagonal can join two nodes
    // of one zone between nodes of other tags.
    auto moves = [&](int c, int d) {
        if (!passes(c + offset[d])) return false;
        return d < 4 || (passes(c + offset[sideA[d]]) && passes(c + offset[sideB[d]]));
    };

    version_ = graph.codeVersion();
    zone_.assign(static_cast<std::size_t>(n), kNone);
    code_.clear();
    order_.clear();
    std::vector<std::int32_t> first;  // each zone's first entry in order_
    // The padding ring never passes, so neighbours of passing nodes are always inside the array.
    for (int i = 0; i < n; ++i) {
        if (zone_[static_cast<std::size_t>(i)] != kNone || !passes(i)) continue;
        const auto z = static_cast<std::int32_t>(code_.size());
        const std::uint8_t code = codes[static_cast<std::size_t>(i)];
        code_.push_back(code);
        first.push_back(static_cast<std::int32_t>(order_.size()));
        zone_[static_cast<std::size_t>(i)] = z;
        order_.push_back(i);
        // order_ grows while it is walked, so the loop indexes it and rereads its size; an
        // iterator could dangle after push_back.
        for (std::size_t k = static_cast<std::size_t>(first.back()); k < order_.size(); ++k) {
            const int c = order_[k];
            for (int d = 0; d < 8; ++d) {
                const int t = c + offset[d];
                if (zone_[static_cast<std::size_t>(t)] != kNone || codes[static_cast<std::size_t>(t)] != code || !moves(c, d)) continue;
                zone_[static_cast<std::size_t>(t)] = z;
                order_.push_back(t);
            }
        }
    }
    // Closes the last zone: zones of 3 and 2 nodes give 0, 3, 5.
    first.push_back(static_cast<std::int32_t>(order_.size()));

    // Border nodes zone by zone, each listed once.
    const int zones = zoneCount();
    start_.assign(static_cast<std::size_t>(zones) + 1, 0);
    border_.clear();
    // Stamping nodes with the zone number avoids a reset per zone, and still lets one node border
    // several zones.
    seen_.assign(static_cast<std::size_t>(n), kNone);
    for (int z = 0; z < zones; ++z) {
        start_[static_cast<std::size_t>(z)] = static_cast<std::int32_t>(border_.size());
        for (int k = first[static_cast<std::size_t>(z)]; k < first[static_cast<std::size_t>(z) + 1]; ++k) {
            const int c = order_[static_cast<std::size_t>(k)];
            for (int d = 0; d < 8; ++d) {
                const int t = c + offset[d];
                const std::int32_t y = zone_[static_cast<std::size_t>(t)];
                if (y == kNone || y == z || seen_[static_cast<std::size_t>(t)] == z || !moves(c, d)) continue;
                seen_[static_cast<std::size_t>(t)] = z;
                border_.push_back(t);
            }
        }
    }
    // BorderEnd of the last zone reads this entry.
    start_[static_cast<std::size_t>(zones)] = static_cast<std::int32_t>(border_.size());
}

}  // namespace engine
