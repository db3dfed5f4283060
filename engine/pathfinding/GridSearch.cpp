#include "engine/pathfinding/GridSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/pathfinding/GridGraph.h"

namespace engine {

namespace {
constexpr int kEstimateBits = 20;
constexpr std::uint64_t kEstimateMax = (1ull << kEstimateBits) - 1;
template <class T>
bool Before(const T& a, const T& b) { return a.key < b.key || (a.key == b.key && a.node < b.node); }
}  // namespace

// A binary min-heap by hand: the standard heap's generic sifting costs more than the search.
void GridSearch::Push(Open entry) {
    std::size_t i = heap_.size();
    heap_.push_back(entry);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!Before(entry, heap_[parent])) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = entry;
}

GridSearch::Open GridSearch::Pop() {
    const Open top = heap_[0];
    const Open last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return top;
    std::size_t i = 0;
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && Before(heap_[child + 1], heap_[child])) ++child;
        if (!Before(heap_[child], last)) break;
        heap_[i] = heap_[child];
        i = child;
    }
    heap_[i] = last;
    return top;
}

GridSearch::Result GridSearch::Find(const GridGraph& graph, const Request& request) {
    Result result;
    const int w = graph.width();
    const std::size_t n = graph.nodes().size();
    if (g_.size() != n) {
        g_.assign(n, 0);
        parent_.assign(n, -1);
        seen_.assign(n, 0);
        closed_.assign(n, 0);
        stamp_ = 0;
    }
    if (++stamp_ == 0) {  // wrapped: forget every old stamp
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        stamp_ = 1;
    }
    const auto& nodes = graph.nodes();
    const std::uint64_t straight = static_cast<std::uint64_t>(std::lround(graph.nodeSize() * 1000.0f));
    const std::uint64_t diagonal = static_cast<std::uint64_t>(std::lround(graph.nodeSize() * 1414.2136f));
    const int ex = request.end % w, ez = request.end / w;
    // Takes coordinates, not an index: a division per neighbour would cost more than the rest.
    auto estimate = [&](int x, int z) {
        const std::uint64_t dx = static_cast<std::uint64_t>(std::abs(x - ex));
        const std::uint64_t dz = static_cast<std::uint64_t>(std::abs(z - ez));
        const std::uint64_t lo = std::min(dx, dz), hi = std::max(dx, dz);
        return lo * diagonal + (hi - lo) * straight;
    };
    auto traversable = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= w || z >= graph.depth()) return false;
        const GraphNode& node = nodes[static_cast<std::size_t>(z * w + x)];
        return node.Walkable() && ((request.tagMask >> node.Tag()) & 1u);
    };
    auto penalty = [&](int i) {
        const GraphNode& node = nodes[static_cast<std::size_t>(i)];
        std::uint64_t p = node.Penalty();
        if (request.tagPenalties) p += static_cast<std::uint64_t>(std::max((*request.tagPenalties)[node.Tag()], 0));
        return p;
    };

    heap_.clear();
    const int s = request.start;
    g_[static_cast<std::size_t>(s)] = 0;
    parent_[static_cast<std::size_t>(s)] = -1;
    seen_[static_cast<std::size_t>(s)] = stamp_;
    // With a consistent estimate a node's best entry leaves the heap first, so a closed node's
    // later entries are simply skipped.
    auto key = [](std::uint64_t g, std::uint64_t h) { return ((g + h) << kEstimateBits) | std::min(h, kEstimateMax); };
    Push({key(0, estimate(s % w, s / w)), s});
    static constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    static constexpr int kDz[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
    while (!heap_.empty()) {
        const Open top = Pop();
        const auto ci = static_cast<std::size_t>(top.node);
        if (closed_[ci] == stamp_) continue;
        closed_[ci] = stamp_;
        const std::uint64_t gTop = g_[ci];
        ++result.expanded;
        if (top.node == request.end) {
            result.found = true;
            result.cost = gTop;
            for (int i = top.node; i >= 0; i = parent_[static_cast<std::size_t>(i)]) result.nodes.push_back(i);
            std::reverse(result.nodes.begin(), result.nodes.end());
            return result;
        }
        const int cx = top.node % w, cz = top.node / w;
        bool open[4] = {};
        for (int d = 0; d < 8; ++d) {
            const int nx = cx + kDx[d], nz = cz + kDz[d];
            bool ok;
            if (d < 4) ok = open[d] = traversable(nx, nz);
            else ok = open[d - 4] && open[(d - 3) % 4] && traversable(nx, nz);
            if (!ok) continue;
            const int ni = nz * w + nx;
            const auto nu = static_cast<std::size_t>(ni);
            if (closed_[nu] == stamp_) continue;
            const std::uint64_t g = gTop + (d < 4 ? straight : diagonal) + penalty(ni);
            if (seen_[nu] == stamp_ && g >= g_[nu]) continue;
            seen_[nu] = stamp_;
            g_[nu] = g;
            parent_[nu] = top.node;
            Push({key(g, estimate(nx, nz)), ni});
        }
    }
    return result;
}

}  // namespace engine
