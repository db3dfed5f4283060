#include "engine/pathfinding/GridSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/pathfinding/GridGraph.h"

namespace engine {

namespace {
// Heap order: lowest f first, then lowest h, then lowest node index.
struct Later {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        if (a.f != b.f) return a.f > b.f;
        if (a.h != b.h) return a.h > b.h;
        return a.node > b.node;
    }
};
}  // namespace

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
    auto estimate = [&](int i) {
        const std::uint64_t dx = static_cast<std::uint64_t>(std::abs(i % w - ex));
        const std::uint64_t dz = static_cast<std::uint64_t>(std::abs(i / w - ez));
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
    heap_.push_back({estimate(s), estimate(s), s, 0});
    static constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    static constexpr int kDz[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        const Open top = heap_.back();
        heap_.pop_back();
        const auto ci = static_cast<std::size_t>(top.node);
        if (closed_[ci] == stamp_ || top.g != g_[ci]) continue;  // stale entry
        closed_[ci] = stamp_;
        ++result.expanded;
        if (top.node == request.end) {
            result.found = true;
            result.cost = top.g;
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
            const std::uint64_t g = top.g + (d < 4 ? straight : diagonal) + penalty(ni);
            if (seen_[nu] == stamp_ && g >= g_[nu]) continue;
            seen_[nu] = stamp_;
            g_[nu] = g;
            parent_[nu] = top.node;
            const std::uint64_t h = estimate(ni);
            heap_.push_back({g + h, h, ni, g});
            std::push_heap(heap_.begin(), heap_.end(), Later{});
        }
    }
    return result;
}

}  // namespace engine
