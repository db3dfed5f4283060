/*
 * Building runs in two passes: a recursive split sorts item positions into a binary tree with one
 * item per leaf, then a second recursion folds that tree into four-wide nodes. Until the first
 * pass ends, items are known by their position in the input; their ids are put in before the
 * folding stores them complemented. A wide node is appended before its children, and both the
 * backward refit and the renumbering depend on that order.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::shapes {

namespace {

constexpr int kBins = 16;
// Below this depth splits follow the surface-area heuristic; past it they halve by count, which
// bounds the depth whatever the boxes (pathological size runs otherwise chain the tree).
constexpr int kHeuristicDepth = 32;

// Half the surface area is enough because costs are only compared with each other. The inverted
// empty box gives plus infinity here, not zero, since its extents are all minus infinity.
float HalfArea(const Aabb& b) {
    const Vector3 d = b.max - b.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

// The starting value for unions: the first box joined to it replaces every bound.
const Aabb kEmpty{Vector3::one() * Mathf::Infinity, Vector3::one() * -Mathf::Infinity};

float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// The SSE lane tests read all four lanes whatever count says, so unused ones must hold values that
// no query accepts.
Bvh::Node::Node() {
    for (int i = 0; i < kWidth; ++i) {
        SetLane(i, {kEmpty, {}});
        child[i] = 0;
    }
}

// Refit stores this result in the parent's lane, so the node's own lanes must be up to date first.
Bvh::Leaf Bvh::Node::Whole() const {
    Leaf whole{kEmpty, {}};
    for (int i = 0; i < count; ++i) {
        whole.box = whole.box.Union({{minX[i], minY[i], minZ[i]}, {maxX[i], maxY[i], maxZ[i]}});
        whole.bits = whole.bits.Union({solid[i], trigger[i]});
    }
    return whole;
}

Bvh::RaySlabs::RaySlabs(const Vector3& origin, const Vector3& direction, float inflate)
    : ox(origin.x), oy(origin.y), oz(origin.z), grow(inflate) {
    // Where 1/d would overflow the slab times are no use (0 * infinity on a face); such an axis
    // is tested by the origin's place instead.
    px = std::fabs(direction.x) < 1e-30f;
    py = std::fabs(direction.y) < 1e-30f;
    pz = std::fabs(direction.z) < 1e-30f;
    // The zero is only a filler: Enter returns before using the inverse on a parallel axis.
    ix = px ? 0.0f : 1.0f / direction.x;
    iy = py ? 0.0f : 1.0f / direction.y;
    iz = pz ? 0.0f : 1.0f / direction.z;
}

// The two vectors run in parallel, so leaves needs an entry for each item. Any earlier tree is
// dropped, and empty input leaves no nodes.
void Bvh::Build(const std::vector<int>& items, const std::vector<Leaf>& leaves) {
    nodes_.clear();
    size_ = items.size();
    if (items.empty()) return;
    std::vector<Vector3> centres(leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i) centres[i] = leaves[i].box.Center();
    // The build shuffles positions rather than ids, because leaves and centres are indexed by
    // position.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<BuildNode> binary;
    // A binary tree with n single-item leaves has 2n - 1 nodes, so 5 items need 9 and the reserve
    // of 10 covers them.
    binary.reserve(2 * items.size());
    const int root = BuildBinary(binary, order.data(), static_cast<int>(order.size()), leaves, centres, 0);
    for (BuildNode& b : binary)
        if (b.item >= 0) b.item = items[static_cast<std::size_t>(b.item)];
    nodes_.reserve(items.size() / 2 + 1);
    Collapse(binary, root);
}

// Builds the subtree for a non-empty range, reordering that range in place, and returns its node
// index. The node is addressed by index throughout because the recursion appends to the same
// vector.
int Bvh::BuildBinary(std::vector<BuildNode>& out, int* first, int count, const std::vector<Leaf>& leaves,
                     const std::vector<Vector3>& centres, int depth) {
    const int index = static_cast<int>(out.size());
    out.emplace_back();
    if (count == 1) {
        out[static_cast<std::size_t>(index)].leaf = leaves[static_cast<std::size_t>(first[0])];
        out[static_cast<std::size_t>(index)].item = first[0];
        return index;
    }
    Leaf whole{kEmpty, {}};
    // Bins are laid over the centres, not the boxes, so each item falls into exactly one bin
    // however large it is.
    Aabb spread = kEmpty;
    for (int i = 0; i < count; ++i) {
        const auto p = static_cast<std::size_t>(first[i]);
        whole.box = whole.box.Union(leaves[p].box);
        whole.bits = whole.bits.Union(leaves[p].bits);
        spread = spread.Union({centres[p], centres[p]});
    }
    out[static_cast<std::size_t>(index)].leaf = whole;

    int bestAxis = -1, bestSplit = 0;
    float bestCost = Mathf::Infinity;
    if (depth < kHeuristicDepth) {
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = Axis(spread.min, axis), extent = Axis(spread.max, axis) - lo;
            // A zero extent would divide by zero below; the negated test also skips a NaN extent.
            if (!(extent > 0.0f)) continue;
            const float scale = kBins / extent;
            Aabb binBox[kBins];
            int binCount[kBins] = {};
            for (Aabb& b : binBox) b = kEmpty;
            for (int i = 0; i < count; ++i) {
                const auto p = static_cast<std::size_t>(first[i]);
                // The farthest centre lands on 16 and is clamped to the last bin. With lo 2 and
                // extent 8 the scale is 2: centre 5 goes to bin 6, centre 10 to 16 and so to 15.
                const int bin = std::min(kBins - 1, static_cast<int>((Axis(centres[p], axis) - lo) * scale));
                ++binCount[bin];
                binBox[bin] = binBox[bin].Union(leaves[p].box);
            }
            // Costs of splitting after bin s: the left side swept forwards, the right backwards.
            float leftCost[kBins];
            Aabb acc = kEmpty;
            int n = 0;
            for (int s = 0; s < kBins - 1; ++s) {
                acc = acc.Union(binBox[s]);
                n += binCount[s];
                // With no items the infinite empty area times zero would be NaN, so the cost is
                // set to infinity directly.
                leftCost[s] = n > 0 ? HalfArea(acc) * static_cast<float>(n) : Mathf::Infinity;
            }
            acc = kEmpty;
            n = 0;
            // Here s is the first bin of the right side, so it pairs with the left cost ending at
            // s - 1.
            for (int s = kBins - 1; s > 0; --s) {
                acc = acc.Union(binBox[s]);
                n += binCount[s];
                if (n == 0 || n == count) continue;
                // Each side costs its area times its item count: 3 items in half-area 10 against 1
                // item in 4 gives 34.
                const float cost = leftCost[s - 1] + HalfArea(acc) * static_cast<float>(n);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = axis;
                    bestSplit = s;
                }
            }
        }
    }

    int mid = 0;
    if (bestAxis >= 0) {
        const float lo = Axis(spread.min, bestAxis);
        const float scale = kBins / (Axis(spread.max, bestAxis) - lo);
        // The bin formula must match the counting pass exactly, or the sides could differ from
        // those that were costed.
        int* split = std::partition(first, first + count, [&](int p) {
            const float c = Axis(centres[static_cast<std::size_t>(p)], bestAxis);
            return std::min(kBins - 1, static_cast<int>((c - lo) * scale)) < bestSplit;
        });
        mid = static_cast<int>(split - first);
    }
    if (mid <= 0 || mid >= count) {
        // No useful plane (coincident centres, or deep in the tree): halve by count along the
        // widest spread, ties by position so the result never depends on the selection order.
        const Vector3 e = spread.max - spread.min;
        const int axis = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
        // Halving makes the remaining depth logarithmic: 1000 items add at most 10 levels. An odd
        // count puts the extra item on the right, so 5 splits into 2 and 3.
        mid = count / 2;
        std::nth_element(first, first + mid, first + count, [&](int p, int q) {
            const float cp = Axis(centres[static_cast<std::size_t>(p)], axis);
            const float cq = Axis(centres[static_cast<std::size_t>(q)], axis);
            return cp < cq || (cp == cq && p < q);
        });
    }
    const int left = BuildBinary(out, first, mid, leaves, centres, depth + 1);
    const int right = BuildBinary(out, first + mid, count - mid, leaves, centres, depth + 1);
    out[static_cast<std::size_t>(index)].left = left;
    out[static_cast<std::size_t>(index)].right = right;
    return index;
}

// Turns the binary subtree at root into one wide node plus its descendants and returns the node's
// index. An item can be root only when the whole tree holds a single item, which then takes one
// lane.
int Bvh::Collapse(const std::vector<BuildNode>& binary, int root) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    const BuildNode& top = binary[static_cast<std::size_t>(root)];
    int lanes[kWidth] = {root};
    int n = 1;
    if (top.item < 0) {
        lanes[0] = top.left;
        lanes[1] = top.right;
        n = 2;
    }
    // Open the largest inner child until the node is full: that keeps big boxes near the root.
    while (n < kWidth) {
        int widest = -1;
        // Starting below zero lets an inner child with a flat, zero-area box still be opened.
        float widestArea = -1.0f;
        for (int i = 0; i < n; ++i) {
            const BuildNode& b = binary[static_cast<std::size_t>(lanes[i])];
            if (b.item < 0 && HalfArea(b.leaf.box) > widestArea) {
                widest = i;
                widestArea = HalfArea(b.leaf.box);
            }
        }
        if (widest < 0) break;
        // Opening swaps one lane for two. A root whose two children hold two items each goes from
        // 2 lanes to 3 to 4 and ends as a single node of items.
        const BuildNode& opened = binary[static_cast<std::size_t>(lanes[widest])];
        lanes[widest] = opened.left;
        lanes[n++] = opened.right;
    }
    for (int i = 0; i < n; ++i) {
        const BuildNode& b = binary[static_cast<std::size_t>(lanes[i])];
        // The complement keeps item 0 apart from node 0: item 0 is stored as -1 and item 5 as -6.
        const int child = b.item >= 0 ? ~b.item : Collapse(binary, lanes[i]);
        Node& node = nodes_[static_cast<std::size_t>(index)];  // the recursion may have moved it
        node.SetLane(i, b.leaf);
        node.child[i] = child;
        node.count = n;
    }
    return index;
}

// Counts wide nodes on the longest path, not binary levels, so a tree of one item has depth 1.
int Bvh::depth() const {
    if (nodes_.empty()) return 0;
    int deepest = 0;
    std::vector<std::pair<int, int>> stack{{0, 1}};
    while (!stack.empty()) {
        const auto [n, d] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, d);
        const Node& node = nodes_[static_cast<std::size_t>(n)];
        for (int i = 0; i < node.count; ++i)
            if (node.child[i] >= 0) stack.emplace_back(node.child[i], d + 1);
    }
    return deepest;
}

}  // namespace engine::shapes

namespace engine::shapes {

void Bvh::RenumberInTreeOrder(std::vector<int>& oldOfNew) {
    oldOfNew.clear();
    oldOfNew.reserve(size_);
    // Collapse lays nodes out depth first, so the node order is the walk order.
    for (Node& node : nodes_)
        for (int i = 0; i < node.count; ++i)
            if (node.child[i] < 0) {
                // The old id is pushed first, so the last index is the new number: if item 7 is
                // met first, its -8 becomes -1. Later visits and refits then receive the new
                // numbers.
                oldOfNew.push_back(~node.child[i]);
                node.child[i] = ~static_cast<int>(oldOfNew.size() - 1);
            }
}

}  // namespace engine::shapes
