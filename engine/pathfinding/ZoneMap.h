#pragma once
// Zones of a grid graph for one tag mask: the connected pieces of nodes sharing one tag, under
// the search's own moves (8 neighbours, no corner cutting), and the nodes next to each zone. A
// search with large tag penalties uses them to work out, before it starts, the least penalty
// any way from each node to its goal must pay, taking every zone of an unpenalised tag as one
// place, so it no longer floods the grid looking for a cheap way that is not there.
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
    // The nodes (padded indices) of other zones one move from `zone`, each once.
    const std::int32_t* BorderBegin(int zone) const { return border_.data() + start_[static_cast<std::size_t>(zone)]; }
    const std::int32_t* BorderEnd(int zone) const { return border_.data() + start_[static_cast<std::size_t>(zone) + 1]; }

private:
    std::uint32_t tagMask_;
    std::uint64_t version_ = ~0ull;
    std::vector<std::int32_t> zone_;
    std::vector<std::uint8_t> code_;
    std::vector<std::int32_t> start_;   // border offsets, zoneCount + 1
    std::vector<std::int32_t> border_;  // border nodes, by zone
    std::vector<std::int32_t> order_;   // scratch: nodes by zone, in flood order
    std::vector<std::int32_t> seen_;    // scratch: last zone that listed a node
};

}  // namespace engine
