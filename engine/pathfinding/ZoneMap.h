#pragma once
// Zones of a grid graph for one tag mask: the connected pieces of nodes sharing one tag, under
// the search's own moves (8 neighbours, no corner cutting), and which zones touch. A search with
// large tag penalties uses them to know, before it starts, how much penalty any way to its goal
// must pay at least, so it no longer floods the grid looking for a cheap way that is not there.
#include <cstdint>
#include <vector>

namespace engine {

class GridGraph;

class ZoneMap {
public:
    static constexpr std::int32_t kNone = -1;

    explicit ZoneMap(std::uint32_t tagMask) : tagMask_(tagMask) {}

    std::uint32_t tagMask() const { return tagMask_; }
    // The graph's code version this map was built from.
    std::uint64_t version() const { return version_; }
    void Build(const GridGraph& graph);

    // Padded node index → zone, kNone where the mask does not pass.
    const std::vector<std::int32_t>& zoneOf() const { return zone_; }
    int zoneCount() const { return static_cast<int>(code_.size()); }
    // The tag every node of the zone carries.
    std::uint8_t CodeOf(int zone) const { return code_[static_cast<std::size_t>(zone)]; }
    // Zones reachable from `zone` in one move.
    const std::int32_t* NeighboursBegin(int zone) const { return adjacent_.data() + start_[static_cast<std::size_t>(zone)]; }
    const std::int32_t* NeighboursEnd(int zone) const { return adjacent_.data() + start_[static_cast<std::size_t>(zone) + 1]; }

private:
    std::uint32_t tagMask_;
    std::uint64_t version_ = ~0ull;
    std::vector<std::int32_t> zone_;
    std::vector<std::uint8_t> code_;
    std::vector<std::int32_t> start_;     // adjacency offsets, zoneCount + 1
    std::vector<std::int32_t> adjacent_;  // neighbour zones, by zone
    std::vector<std::int32_t> order_;     // scratch: nodes by zone, in flood order
    std::vector<std::int32_t> seen_;      // scratch: last zone that listed a neighbour
};

}  // namespace engine
