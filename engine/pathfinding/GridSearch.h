#pragma once
// Least-cost search over one grid graph: 8 neighbours without corner cutting (a diagonal step
// needs both side nodes traversable), octile estimate, integer costs (1000 per world unit,
// penalties of the entered node added). With no penalty on any traversable node the search
// jumps along straight and diagonal runs (jump points) instead of expanding every node; the
// cost is the same, and the same graph and request always give the same path. Heap ties go
// to the lower estimate, then the lower node index. With tag penalties worth many steps the
// estimate also counts the least penalty still to pay on any way to the goal (from the graph's
// zones), which keeps such searches from flooding the grid; the cost found is the same.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/pathfinding/BucketQueue.h"
#include "engine/pathfinding/SearchHeap.h"

namespace engine {

class GridGraph;
class PassBits;
class ZoneMap;

class GridSearch {
public:
    struct Request {
        int start = 0;
        int end = 0;
        std::uint32_t tagMask = ~0u;
        const std::array<int, 32>* tagPenalties = nullptr;
    };
    struct Result {
        bool found = false;
        std::vector<int> nodes;  // start to end
        std::uint64_t cost = 0;
        int expanded = 0;
    };

    Result Find(const GridGraph& graph, const Request& request);

    // A tag penalty of at least this many straight steps makes a search use the zones.
    static constexpr std::uint64_t kGuideSteps = 16;

private:
    static constexpr std::uint64_t kUnreachable = ~0ull;
    // The least tag penalty any way from a node to the goal must pay, for one graph state, mask,
    // goal and penalties: per zone for zones of an unpenalised tag (their nodes share it), per
    // node for the rest. Exact, so the estimate it adds to stays consistent.
    struct Guide {
        const GridGraph* graph = nullptr;
        std::uint64_t version = 0;
        std::uint32_t tagMask = 0;
        int goal = -1;
        std::array<std::uint64_t, 33> codePenalty{};
        std::vector<std::uint64_t> zoneL;  // kUnreachable where the goal cannot be reached
        std::vector<std::uint64_t> nodeL;
        std::uint64_t most = 0;  // the largest finite entry
    };
    const Guide& GuideFor(const ZoneMap& zones, const std::array<std::uint64_t, 33>& codePenalty);
    // Sets up the estimate's penalty part; false when the goal's node has no zone.
    bool PrepareGuide(const std::array<std::uint64_t, 33>& codePenalty);
    // The estimate's penalty part for node i; kUnreachable when the goal cannot be reached.
    std::uint64_t Extra(int i) const {
        return guidePenalty_[codes_[i]] != 0 ? nodeL_[i] : zoneL_[zoneOf_[i]];
    }

    // Open-list entries order by f, then estimate, then node index. Packed: the three in one
    // integer laid out for the graph (node in the low bits), so one compare orders them; Wide:
    // the same order for costs too large to pack.
    struct Wide {
        std::uint64_t f;
        std::uint64_t h;
        std::int32_t node;
        friend bool operator<(const Wide& a, const Wide& b) {
            return a.f < b.f || (a.f == b.f && (a.h < b.h || (a.h == b.h && a.node < b.node)));
        }
    };
    // Entries filed by f in buckets (node-by-node searches with small steps of f).
    struct Bucketed {};
    // A node's mark: the search's stamp << 4, kClosed once expanded, and in the low bits the
    // step it was reached by (node-by-node searches). Marks and costs are kept in separate small
    // arrays so a large grid's search state stays in cache; most neighbours looked at are
    // expanded already and need only the mark.
    static constexpr unsigned kClosed = 8;
    static constexpr unsigned kStampMax = 0xfff;

    void NewStamp();
    // Runs the search; false when a cost outgrew the packed key (nothing is reported then).
    template <class Entry>
    bool Search(const std::array<std::uint64_t, 33>& codePenalty, bool penalised, Result& result);
    // The next node to expand (marked expanded), or −1 when none is left.
    template <class Entry>
    int Next(Result& result);
    template <class Entry>
    std::uint64_t CostOf(int i) const;
    bool Pass(int i) const { return (passMask_ >> codes_[i]) & 1u; }
    std::uint64_t Octile(int dx, int dz) const;
    std::uint64_t Distance(int a, int b) const;
    // Opens (or improves) node i, estimated h from the goal, reached from `from` at cost g.
    // Improve: records a better cost g for node i (false when it is no better or expanded).
    // Jump: remembers `from` as the parent; otherwise the step dir (0-7) it came by. Open then
    // files it, estimated h from the goal; Relax does both.
    template <class Entry, bool Jump>
    bool Improve(int i, int from, unsigned dir, std::uint64_t g);
    template <class Entry>
    void Open(int i, std::uint64_t g, std::uint64_t h);
    template <class Entry, bool Jump>
    void Relax(int i, int from, unsigned dir, std::uint64_t g, std::uint64_t h);
    // Padded coordinates of a node by multiplying, not dividing.
    void Coordinates(int i, int& x, int& z) const {
        z = static_cast<int>((static_cast<std::uint64_t>(i) * reciprocal_) >> 32);
        x = i - z * stride_;
        if (x < 0) {
            x += stride_;
            --z;
        }
    }
    template <class Entry, bool NodePenalties, bool Guided>
    void Weighted(const std::array<std::uint64_t, 33>& codePenalty, Result& result);
    template <class Entry>
    void Jumping(Result& result);
    // Steps from node (x, z) (padded coordinates) in a direction to the run's jump point, or −1.
    int JumpStraight(int x, int z, int dx, int dz) const;
    int JumpDiagonal(int x, int z, int dx, int dz) const;
    // Jumped: parents are jump points along straight or diagonal lines; otherwise each node
    // steps back by its mark's direction.
    void Finish(int goal, std::uint64_t cost, bool jumped, Result& result) const;

    std::vector<std::uint16_t> mark_;
    std::vector<std::uint32_t> g_;
    std::vector<std::uint64_t> wideG_;  // wide searches only
    std::vector<std::int32_t> parent_;  // jumping searches only
    SearchHeap<std::uint64_t> packed_;
    SearchHeap<Wide> wide_;
    BucketQueue buckets_;
    std::uint64_t span_ = 0;  // the most f rises over one step, for the buckets
    unsigned stamp_ = 0;

    // The search in progress.
    const GridGraph* graph_ = nullptr;
    const std::uint8_t* codes_ = nullptr;
    const PassBits* bits_ = nullptr;
    std::uint64_t passMask_ = 0;  // bit c set when nodes of code c may be entered
    int stride_ = 0;              // padded width
    std::uint64_t reciprocal_ = 0;  // 2^32 / stride_, rounded up
    int start_ = 0;
    int goal_ = 0;
    int goalX_ = 0;  // padded coordinates
    int goalZ_ = 0;
    std::uint64_t straight_ = 0;
    std::uint64_t diagonal_ = 0;
    int nodeBits_ = 0;  // packed key: node | estimate << nodeBits_ | f << fShift_
    int fShift_ = 0;
    std::uint64_t nodeMask_ = 0;
    std::uint64_t fMax_ = 0;
    bool overflow_ = false;
    // Guidance of the search in progress.
    bool guided_ = false;
    const std::int32_t* zoneOf_ = nullptr;
    const std::uint64_t* zoneL_ = nullptr;
    const std::uint64_t* nodeL_ = nullptr;
    std::array<std::uint64_t, 33> guidePenalty_{};
    std::uint64_t guideMost_ = 0;
    std::vector<Guide> guides_;  // recent goals, oldest replaced first
    std::vector<std::vector<int>> fieldBuckets_;
    std::size_t nextGuide_ = 0;
};

}  // namespace engine
