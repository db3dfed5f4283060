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
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

// A 4-ary min-heap by hand: half the depth of a binary one, and a node's children share a
// cache line; the standard heap's generic sifting costs more than the search.
void GridSearch::Push(Open entry) {
    std::size_t i = heap_.size();
    heap_.push_back(entry);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (!Before(entry, heap_[parent])) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = entry;
}

// The hole sinks to a leaf along the smallest children and the last entry rises from there:
// it nearly always belongs near the bottom.
GridSearch::Open GridSearch::Pop() {
    const Open top = heap_[0];
    const Open last = heap_.back();
    heap_.pop_back();
    const std::size_t n = heap_.size();
    if (n == 0) return top;
    std::size_t i = 0;
    for (;;) {
        const std::size_t first = 4 * i + 1;
        if (first >= n) break;
        std::size_t best = first;
        const std::size_t end = std::min(first + 4, n);
        for (std::size_t c = first + 1; c < end; ++c)
            if (Before(heap_[c], heap_[best])) best = c;
        heap_[i] = heap_[best];
        i = best;
    }
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (!Before(last, heap_[parent])) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = last;
    return top;
}

std::uint64_t GridSearch::Octile(int dx, int dz) const {
    const auto ax = static_cast<std::uint64_t>(std::abs(dx)), az = static_cast<std::uint64_t>(std::abs(dz));
    const std::uint64_t lo = std::min(ax, az), hi = std::max(ax, az);
    return lo * diagonal_ + (hi - lo) * straight_;
}

std::uint64_t GridSearch::Distance(int a, int b) const { return Octile(a % stride_ - b % stride_, a / stride_ - b / stride_); }

void GridSearch::Relax(int i, int from, std::uint64_t g, std::uint64_t h) {
    NodeState& s = state_[static_cast<std::size_t>(i)];
    if (s.stamp == stamp_ + 1) return;  // expanded: its best cost is final
    if (s.stamp == stamp_ && g >= s.g) return;
    s = {g, from, stamp_};
    Push({((g + h) << kEstimateBits) | std::min(h, kEstimateMax), i});
}

GridSearch::Result GridSearch::Find(const GridGraph& graph, const Request& request) {
    Result result;
    const std::size_t n = graph.searchCodes().size();
    if (state_.size() != n) {
        state_.assign(n, NodeState{0, -1, 0});
        stamp_ = 0;
    }
    stamp_ += 2;
    if (stamp_ < 2) {  // wrapped: forget every old stamp
        for (NodeState& s : state_) s.stamp = 0;
        stamp_ = 2;
    }
    graph_ = &graph;
    codes_ = graph.searchCodes().data();
    passMask_ = request.tagMask;  // bit kBlockedCode stays clear
    bits_ = nullptr;
    stride_ = graph.paddedWidth();
    start_ = graph.PaddedIndex(request.start);
    goal_ = graph.PaddedIndex(request.end);
    goalX_ = goal_ % stride_;
    goalZ_ = goal_ / stride_;
    straight_ = static_cast<std::uint64_t>(std::lround(graph.nodeSize() * 1000.0f));
    diagonal_ = static_cast<std::uint64_t>(std::lround(graph.nodeSize() * 1414.2136f));

    // Tag penalties by node code; the blocked code is never entered.
    std::array<std::uint64_t, 33> codePenalty{};
    bool penalised = graph.anyNodePenalty();
    if (request.tagPenalties)
        for (int t = 0; t < 32; ++t) {
            codePenalty[static_cast<std::size_t>(t)] = static_cast<std::uint64_t>(std::max((*request.tagPenalties)[static_cast<std::size_t>(t)], 0));
            if (codePenalty[static_cast<std::size_t>(t)] != 0 && ((request.tagMask >> t) & 1u)) penalised = true;
        }

    heap_.clear();
    Relax(start_, -1, 0, Distance(start_, goal_));
    if (penalised) Weighted(codePenalty, result);
    else {
        bits_ = &graph.PassBitsFor(request.tagMask);
        Jumping(result);
    }
    return result;
}

// With a consistent estimate a node's best entry leaves the heap first, so an expanded
// node's later entries are simply skipped.
int GridSearch::Next(Result& result) {
    while (!heap_.empty()) {
        const int c = Pop().node;
        NodeState& cs = state_[static_cast<std::size_t>(c)];
        if (cs.stamp == stamp_ + 1) continue;
        cs.stamp = stamp_ + 1;
        ++result.expanded;
        return c;
    }
    return -1;
}

void GridSearch::Weighted(const std::array<std::uint64_t, 33>& codePenalty, Result& result) {
    static constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    static constexpr int kDz[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
    int offset[8];
    for (int d = 0; d < 8; ++d) offset[d] = kDz[d] * stride_ + kDx[d];
    const std::uint32_t* penalties = graph_->searchPenalties().data();
    for (int c; (c = Next(result)) >= 0;) {
        const NodeState& cs = state_[static_cast<std::size_t>(c)];
        if (c == goal_) return Finish(c, false, result);
        const int cx = c % stride_ - goalX_, cz = c / stride_ - goalZ_;
        bool open[4];
        for (int d = 0; d < 4; ++d) open[d] = Pass(c + offset[d]);
        for (int d = 0; d < 8; ++d) {
            const int ni = c + offset[d];
            if (d < 4 ? !open[d] : !(open[d - 4] && open[(d - 3) % 4] && Pass(ni))) continue;
            const auto nu = static_cast<std::size_t>(ni);
            Relax(ni, c, cs.g + (d < 4 ? straight_ : diagonal_) + penalties[nu] + codePenalty[codes_[nu]],
                  Octile(cx + kDx[d], cz + kDz[d]));
        }
    }
}

// Without corner cutting a straight run stops where a side opens up just past a blocked node
// (the side is reachable first through this node); a diagonal run stops where either of its
// straight runs finds something. Every jump is one straight or diagonal line.
int GridSearch::JumpStraight(int x, int z, int dx, int dz) const {
    if (dx != 0) {
        const int q = bits_->ScanRow(z, x, dx, z == goalZ_ ? goalX_ : -1);
        return q < 0 ? -1 : std::abs(q - x);
    }
    const int q = bits_->ScanColumn(x, z, dz, x == goalX_ ? goalZ_ : -1);
    return q < 0 ? -1 : std::abs(q - z);
}

int GridSearch::JumpDiagonal(int x, int z, int dx, int dz) const {
    const int sx = dx, sz = dz * stride_;
    for (int steps = 1;; ++steps) {
        x += dx;
        z += dz;
        const int i = z * stride_ + x;
        if (i == goal_) return steps;
        if (JumpStraight(x, z, dx, 0) >= 0 || JumpStraight(x, z, 0, dz) >= 0) return steps;
        if (!(Pass(i + sx) && Pass(i + sz) && Pass(i + sx + sz))) return -1;
    }
}

void GridSearch::Jumping(Result& result) {
    for (int c; (c = Next(result)) >= 0;) {
        const NodeState& cs = state_[static_cast<std::size_t>(c)];
        if (c == goal_) return Finish(c, true, result);
        const int cx = c % stride_, cz = c / stride_;
        auto relax = [&](int dx, int dz, int steps, std::uint64_t stepCost) {
            if (steps < 0) return;
            const int jx = cx + steps * dx, jz = cz + steps * dz;
            Relax(jz * stride_ + jx, c, cs.g + static_cast<std::uint64_t>(steps) * stepCost, Octile(jx - goalX_, jz - goalZ_));
        };
        auto straight = [&](int dx, int dz) { relax(dx, dz, JumpStraight(cx, cz, dx, dz), straight_); };
        auto diagonal = [&](int dx, int dz) {
            const int sx = dx, sz = dz * stride_;
            if (Pass(c + sx) && Pass(c + sz) && Pass(c + sx + sz)) relax(dx, dz, JumpDiagonal(cx, cz, dx, dz), diagonal_);
        };
        if (cs.parent < 0) {
            straight(0, -1);
            straight(1, 0);
            straight(0, 1);
            straight(-1, 0);
            for (int dz : {-1, 1})
                for (int dx : {1, -1}) diagonal(dx, dz);
            continue;
        }
        const int p = cs.parent;
        const int dx = Sign(cx - p % stride_);
        const int dz = Sign(cz - p / stride_);
        if (dx != 0 && dz != 0) {
            straight(dx, 0);
            straight(0, dz);
            diagonal(dx, dz);
            continue;
        }
        straight(dx, dz);
        const int step = dx + dz * stride_;
        for (int q : {1, -1}) {
            // The side nodes across the direction of travel.
            const int sideX = dz != 0 ? q : 0, sideZ = dx != 0 ? q : 0;
            const int side = sideX + sideZ * stride_;
            if (!Pass(c + side) || Pass(c + side - step)) continue;
            straight(sideX, sideZ);
            diagonal(dx != 0 ? dx : sideX, dz != 0 ? dz : sideZ);
        }
    }
}

void GridSearch::Finish(int goal, bool fillRuns, Result& result) const {
    result.found = true;
    result.cost = state_[static_cast<std::size_t>(goal)].g;
    std::vector<int>& out = result.nodes;
    for (int i = goal;;) {
        out.push_back(graph_->UnpaddedIndex(i));
        const int p = state_[static_cast<std::size_t>(i)].parent;
        if (p < 0) break;
        if (fillRuns) {
            // A jump is one straight or diagonal line: walk it back node by node.
            const int step = Sign(p % stride_ - i % stride_) + Sign(p / stride_ - i / stride_) * stride_;
            for (int k = i + step; k != p; k += step) out.push_back(graph_->UnpaddedIndex(k));
        }
        i = p;
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace engine
