#include "engine/pathfinding/GridSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include <numeric>

#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/ZoneMap.h"

namespace engine {

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }
constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int kDz[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
}  // namespace

std::uint64_t GridSearch::Octile(int dx, int dz) const {
    const auto ax = static_cast<std::uint64_t>(std::abs(dx)), az = static_cast<std::uint64_t>(std::abs(dz));
    const std::uint64_t lo = std::min(ax, az), hi = std::max(ax, az);
    return lo * diagonal_ + (hi - lo) * straight_;
}

std::uint64_t GridSearch::Distance(int a, int b) const { return Octile(a % stride_ - b % stride_, a / stride_ - b / stride_); }

template <class Entry, bool Jump>
[[gnu::always_inline]] inline bool GridSearch::Improve(int i, int from, unsigned dir, std::uint64_t g) {
    const auto u = static_cast<std::size_t>(i);
    std::uint16_t& m = mark_[u];
    const unsigned seen = stamp_ << 4, mark = m & ~7u;
    if (mark == (seen | kClosed)) return false;  // expanded: its best cost is final
    if constexpr (std::is_same_v<Entry, Wide>) {
        if (mark == seen && g >= wideG_[u]) return false;
        wideG_[u] = g;
    } else {
        if (g > std::numeric_limits<std::uint32_t>::max()) {
            overflow_ = true;
            return false;
        }
        if (mark == seen && g >= g_[u]) return false;
        g_[u] = static_cast<std::uint32_t>(g);
    }
    m = static_cast<std::uint16_t>(seen | dir);
    if constexpr (Jump) parent_[u] = from;
    return true;
}

template <class Entry>
[[gnu::always_inline]] inline void GridSearch::Open(int i, std::uint64_t g, std::uint64_t h) {
    const std::uint64_t f = g + h;
    if constexpr (std::is_same_v<Entry, Wide>) {
        wide_.Push({f, h, i});
    } else if constexpr (std::is_same_v<Entry, Bucketed>) {
        buckets_.Push(f, (h << nodeBits_) | static_cast<std::uint64_t>(i));
    } else {
        if (f > fMax_) overflow_ = true;
        packed_.Push((f << fShift_) | (h << nodeBits_) | static_cast<std::uint64_t>(i));
    }
}

template <class Entry, bool Jump>
void GridSearch::Relax(int i, int from, unsigned dir, std::uint64_t g, std::uint64_t h) {
    if (Improve<Entry, Jump>(i, from, dir, g)) Open<Entry>(i, g, h);
}

void GridSearch::NewStamp() {
    if (++stamp_ > kStampMax) {  // wrapped: forget every old mark
        std::fill(mark_.begin(), mark_.end(), std::uint16_t{0});
        stamp_ = 1;
    }
}

GridSearch::Result GridSearch::Find(const GridGraph& graph, const Request& request) {
    Result result;
    const std::size_t n = graph.searchCodes().size();
    if (mark_.size() != n) {
        mark_.assign(n, 0);
        g_.assign(n, 0);
        parent_.assign(n, -1);
        wideG_.clear();
        stamp_ = 0;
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
    reciprocal_ = (1ull << 32) / static_cast<std::uint64_t>(stride_) + 1;
    nodeBits_ = std::bit_width(n);
    nodeMask_ = (1ull << nodeBits_) - 1;

    // Tag penalties by node code; the blocked code is never entered.
    std::array<std::uint64_t, 33> codePenalty{};
    bool penalised = graph.anyNodePenalty();
    std::uint64_t heaviest = 0;
    if (request.tagPenalties)
        for (int t = 0; t < 32; ++t) {
            codePenalty[static_cast<std::size_t>(t)] = static_cast<std::uint64_t>(std::max((*request.tagPenalties)[static_cast<std::size_t>(t)], 0));
            if (codePenalty[static_cast<std::size_t>(t)] != 0 && ((request.tagMask >> t) & 1u)) {
                penalised = true;
                heaviest = std::max(heaviest, codePenalty[static_cast<std::size_t>(t)]);
            }
        }
    if (!penalised) bits_ = &graph.PassBitsFor(request.tagMask);
    // Node penalties are not zone-wide, so only tag penalties guide.
    guided_ = penalised && !graph.anyNodePenalty() && heaviest >= kGuideSteps * straight_ && PrepareGuide(codePenalty);

    // Every estimate is below the one across the whole padded grid plus the most penalty the
    // guide can add.
    std::uint64_t hMost = Octile(stride_, static_cast<int>(n) / stride_);
    if (guided_) hMost += guideMost_;
    fShift_ = nodeBits_ + std::bit_width(hMost);
    fMax_ = fShift_ < 64 ? ~0ull >> fShift_ : 0;

    // With tag penalties alone f rises by at most two diagonal steps and a penalty from a node
    // to the nodes it opens, and never drops while the estimate is consistent (the rounded
    // step costs keep it so at any sane node size).
    if (penalised && !guided_ && !graph.anyNodePenalty() && fShift_ <= 48 && straight_ <= diagonal_ && diagonal_ <= 2 * straight_) {
        std::uint64_t worst = 0;
        for (int t = 0; t < 32; ++t)
            if ((request.tagMask >> t) & 1u) worst = std::max(worst, codePenalty[static_cast<std::size_t>(t)]);
        span_ = 2 * diagonal_ + worst;
        if (span_ < (1u << 16) && Search<Bucketed>(codePenalty, penalised, result)) return result;
        result = Result{};
    }

    // Costs seldom come near the packed key's limit; when they pass it the search starts over
    // with wide entries, which pop in the same order, so the path is the same either way.
    if (fShift_ <= 48 && Search<std::uint64_t>(codePenalty, penalised, result)) return result;
    result = Result{};
    wideG_.resize(n);
    Search<Wide>(codePenalty, penalised, result);
    return result;
}

template <class Entry>
bool GridSearch::Search(const std::array<std::uint64_t, 33>& codePenalty, bool penalised, Result& result) {
    NewStamp();
    packed_.clear();
    wide_.clear();
    overflow_ = false;
    std::uint64_t h = Distance(start_, goal_);
    if (guided_) {
        const std::uint64_t extra = Extra(start_);
        if (extra == kUnreachable) return true;  // nothing to find
        h += extra;
    }
    if constexpr (std::is_same_v<Entry, Bucketed>) buckets_.Reset(h, span_);
    if (!penalised) Relax<Entry, true>(start_, -1, 0, 0, h);
    else Relax<Entry, false>(start_, -1, 0, 0, h);
    if (!penalised) Jumping<Entry>(result);
    else if (graph_->anyNodePenalty()) Weighted<Entry, true, false>(codePenalty, result);
    else if (guided_) Weighted<Entry, false, true>(codePenalty, result);
    else Weighted<Entry, false, false>(codePenalty, result);
    return !overflow_;
}

// With a consistent estimate a node's best entry leaves the heap first, so an expanded
// node's later entries are simply skipped.
template <class Entry>
[[gnu::always_inline]] inline int GridSearch::Next(Result& result) {
    for (;;) {
        int c;
        if constexpr (std::is_same_v<Entry, Wide>) {
            if (wide_.empty()) return -1;
            c = wide_.Pop().node;
        } else if constexpr (std::is_same_v<Entry, Bucketed>) {
            if (buckets_.empty() || overflow_) return -1;
            c = static_cast<int>(buckets_.Pop() & nodeMask_);
        } else {
            if (packed_.empty() || overflow_) return -1;
            c = static_cast<int>(packed_.Pop() & nodeMask_);
        }
        std::uint16_t& m = mark_[static_cast<std::size_t>(c)];
        if ((m & ~7u) == ((stamp_ << 4) | kClosed)) continue;
        m = static_cast<std::uint16_t>(m | kClosed);
        ++result.expanded;
        return c;
    }
}

template <class Entry>
std::uint64_t GridSearch::CostOf(int i) const {
    if constexpr (std::is_same_v<Entry, Wide>) return wideG_[static_cast<std::size_t>(i)];
    else return g_[static_cast<std::size_t>(i)];
}

template <class Entry, bool NodePenalties, bool Guided>
void GridSearch::Weighted(const std::array<std::uint64_t, 33>& codePenalty, Result& result) {
    int offset[8];
    for (int d = 0; d < 8; ++d) offset[d] = kDz[d] * stride_ + kDx[d];
    const std::uint32_t* penalties = graph_->searchPenalties().data();
    const std::uint8_t* codes = codes_;
    const std::uint64_t passMask = passMask_;
    for (int c; (c = Next<Entry>(result)) >= 0;) {
        const std::uint64_t g = CostOf<Entry>(c);
        if (c == goal_) return Finish(c, g, false, result);
        int cx, cz;
        Coordinates(c, cx, cz);
        cx -= goalX_;
        cz -= goalZ_;
        unsigned code[8];
        bool open[8];
        for (int d = 0; d < 8; ++d) {
            code[d] = codes[c + offset[d]];
            open[d] = ((passMask >> code[d]) & 1u) != 0;
        }
        auto visit = [&](int d, std::uint64_t step) __attribute__((always_inline)) {
            const int ni = c + offset[d];
            std::uint64_t cost = g + step + codePenalty[code[d]];
            if constexpr (NodePenalties) cost += penalties[ni];
            if (!Improve<Entry, false>(ni, c, static_cast<unsigned>(d), cost)) return;
            std::uint64_t h = Octile(cx + kDx[d], cz + kDz[d]);
            if constexpr (Guided) {
                const std::uint64_t extra = Extra(ni);
                if (extra == kUnreachable) return;  // a dead end for this goal
                h += extra;
            }
            Open<Entry>(ni, cost, h);
        };
        // Straight steps, then diagonals, each needing both side nodes open.
        for (int d = 0; d < 4; ++d)
            if (open[d]) visit(d, straight_);
        if (open[0] && open[1] && open[4]) visit(4, diagonal_);
        if (open[1] && open[2] && open[5]) visit(5, diagonal_);
        if (open[2] && open[3] && open[6]) visit(6, diagonal_);
        if (open[3] && open[0] && open[7]) visit(7, diagonal_);
    }
}

bool GridSearch::PrepareGuide(const std::array<std::uint64_t, 33>& codePenalty) {
    const ZoneMap& zones = graph_->ZonesFor(static_cast<std::uint32_t>(passMask_));
    if (zones.zoneOf()[static_cast<std::size_t>(goal_)] == ZoneMap::kNone) return false;
    const Guide& guide = GuideFor(zones, codePenalty);
    zoneOf_ = zones.zoneOf().data();
    zoneL_ = guide.zoneL.data();
    nodeL_ = guide.nodeL.data();
    guidePenalty_ = codePenalty;
    guidePenalty_[GridGraph::kBlockedCode] = 0;
    guideMost_ = guide.most;
    return true;
}

const GridSearch::Guide& GridSearch::GuideFor(const ZoneMap& zones, const std::array<std::uint64_t, 33>& codePenalty) {
    for (const Guide& g : guides_)
        if (g.graph == graph_ && g.version == zones.version() && g.tagMask == zones.tagMask() && g.goal == goal_ &&
            g.codePenalty == codePenalty)
            return g;
    constexpr std::size_t kGuides = 32;
    if (guides_.size() < kGuides) guides_.emplace_back();
    Guide& g = guides_[nextGuide_ % guides_.size()];
    nextGuide_ = (nextGuide_ + 1) % kGuides;
    g.graph = graph_;
    g.version = zones.version();
    g.tagMask = zones.tagMask();
    g.goal = goal_;
    g.codePenalty = codePenalty;

    // Dijkstra back from the goal over penalties alone. Zones of an unpenalised tag are one item
    // each (stepping within one is free); every other node is its own. From an item of penalty
    // p and distance L, each neighbour x gets L + p: stepping from x onto the item costs p.
    const std::uint8_t* codes = codes_;
    const std::int32_t* zoneOf = zones.zoneOf().data();
    const int nodes = static_cast<int>(graph_->searchCodes().size());
    auto free = [&](int i) { return codePenalty[codes[i]] == 0; };
    g.zoneL.assign(static_cast<std::size_t>(zones.zoneCount()), kUnreachable);
    g.nodeL.assign(static_cast<std::size_t>(nodes), kUnreachable);
    g.most = 0;
    // Penalties come in a few sizes, so distances are multiples of their greatest common
    // divisor: buckets by that unit, unless the unit is too fine for them to pay.
    std::uint64_t unit = 0, heaviest = 0;
    for (int c = 0; c < 32; ++c)
        if (((passMask_ >> c) & 1u) && codePenalty[static_cast<std::size_t>(c)] != 0) {
            unit = std::gcd(unit, codePenalty[static_cast<std::size_t>(c)]);
            heaviest = std::max(heaviest, codePenalty[static_cast<std::size_t>(c)]);
        }
    const bool bucketed = unit != 0 && heaviest / unit <= 64;
    fieldBuckets_.clear();
    std::vector<std::pair<std::uint64_t, int>> heap;  // zone items are nodes + zone
    auto push = [&](std::uint64_t l, int item) {
        if (bucketed) {
            const auto b = static_cast<std::size_t>(l / unit);
            if (fieldBuckets_.size() <= b) fieldBuckets_.resize(b + 1);
            fieldBuckets_[b].push_back(item);
        } else {
            heap.emplace_back(l, item);
            std::push_heap(heap.begin(), heap.end(), std::greater<>{});
        }
    };
    auto relax = [&](int x, std::uint64_t l) {
        std::uint64_t& best = free(x) ? g.zoneL[static_cast<std::size_t>(zoneOf[x])] : g.nodeL[static_cast<std::size_t>(x)];
        if (l >= best) return;
        best = l;
        push(l, free(x) ? nodes + zoneOf[x] : x);
    };
    int offset[8];
    for (int d = 0; d < 8; ++d) offset[d] = kDz[d] * stride_ + kDx[d];
    auto passes = [&](int i) { return ((passMask_ >> codes[i]) & 1u) != 0; };
    auto expand = [&](std::uint64_t l, int item) {
        if (item >= nodes) {
            const int z = item - nodes;
            if (l != g.zoneL[static_cast<std::size_t>(z)]) return;
            g.most = std::max(g.most, l);
            for (const std::int32_t* t = zones.BorderBegin(z); t != zones.BorderEnd(z); ++t) relax(*t, l);
            return;
        }
        if (l != g.nodeL[static_cast<std::size_t>(item)]) return;
        g.most = std::max(g.most, l);
        const std::uint64_t via = l + codePenalty[codes[item]];
        const bool open[4] = {passes(item + offset[0]), passes(item + offset[1]), passes(item + offset[2]), passes(item + offset[3])};
        for (int d = 0; d < 4; ++d)
            if (open[d]) relax(item + offset[d], via);
        for (int d = 4; d < 8; ++d)
            if (open[d - 4] && open[(d - 3) % 4] && passes(item + offset[d])) relax(item + offset[d], via);
    };
    relax(goal_, 0);
    if (bucketed) {
        for (std::size_t b = 0; b < fieldBuckets_.size(); ++b)
            // Items of the same distance may add more to this bucket while it is walked.
            while (!fieldBuckets_[b].empty()) {
                const int item = fieldBuckets_[b].back();
                fieldBuckets_[b].pop_back();
                expand(static_cast<std::uint64_t>(b) * unit, item);
            }
    } else {
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
            const auto [l, item] = heap.back();
            heap.pop_back();
            expand(l, item);
        }
    }
    return g;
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

template <class Entry>
void GridSearch::Jumping(Result& result) {
    for (int c; (c = Next<Entry>(result)) >= 0;) {
        const std::uint64_t g = CostOf<Entry>(c);
        if (c == goal_) return Finish(c, g, true, result);
        int cx, cz;
        Coordinates(c, cx, cz);
        auto relax = [&](int dx, int dz, int steps, std::uint64_t stepCost) {
            if (steps < 0) return;
            const int jx = cx + steps * dx, jz = cz + steps * dz;
            Relax<Entry, true>(jz * stride_ + jx, c, 0, g + static_cast<std::uint64_t>(steps) * stepCost, Octile(jx - goalX_, jz - goalZ_));
        };
        auto straight = [&](int dx, int dz) { relax(dx, dz, JumpStraight(cx, cz, dx, dz), straight_); };
        auto diagonal = [&](int dx, int dz) {
            const int sx = dx, sz = dz * stride_;
            if (Pass(c + sx) && Pass(c + sz) && Pass(c + sx + sz)) relax(dx, dz, JumpDiagonal(cx, cz, dx, dz), diagonal_);
        };
        const int p = parent_[static_cast<std::size_t>(c)];
        if (p < 0) {
            straight(0, -1);
            straight(1, 0);
            straight(0, 1);
            straight(-1, 0);
            for (int dz : {-1, 1})
                for (int dx : {1, -1}) diagonal(dx, dz);
            continue;
        }
        int px, pz;
        Coordinates(p, px, pz);
        const int dx = Sign(cx - px);
        const int dz = Sign(cz - pz);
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

void GridSearch::Finish(int goal, std::uint64_t cost, bool jumped, Result& result) const {
    result.found = true;
    result.cost = cost;
    std::vector<int>& out = result.nodes;
    for (int i = goal;;) {
        out.push_back(graph_->UnpaddedIndex(i));
        if (i == start_) break;
        if (!jumped) {
            const unsigned d = mark_[static_cast<std::size_t>(i)] & 7u;
            i -= kDz[d] * stride_ + kDx[d];
            continue;
        }
        // A jump is one straight or diagonal line: walk it back node by node.
        const int p = parent_[static_cast<std::size_t>(i)];
        const int step = Sign(p % stride_ - i % stride_) + Sign(p / stride_ - i / stride_) * stride_;
        for (int k = i + step; k != p; k += step) out.push_back(graph_->UnpaddedIndex(k));
        i = p;
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace engine
