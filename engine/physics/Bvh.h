#pragma once
// Bounding-volume tree over the physics world's proxies: rebuilt when the set of proxies changes,
// refitted when they only move. Built by binned surface-area heuristic into a binary tree, then
// collapsed to four-wide nodes whose child boxes sit side by side, so that one node fetch tests
// four boxes in one pass and the walk never leaves the node array. Every child is either a node
// or a single item, whose box is the item's own. Each child also carries the layer bits below it,
// split into solid and trigger items, so a query skips subtrees its layer mask rules out.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/Shapes.h"

namespace engine::shapes {

class Bvh {
public:
    static constexpr int kWidth = 4;

    // Layer bits of solid and of trigger items. As a query filter: the layers it accepts among
    // solid items and among triggers.
    struct LayerBits {
        std::uint32_t solid = 0;
        std::uint32_t trigger = 0;
        bool Meets(const LayerBits& q) const { return ((solid & q.solid) | (trigger & q.trigger)) != 0; }
        LayerBits Union(const LayerBits& o) const { return {solid | o.solid, trigger | o.trigger}; }
        static LayerBits All() { return {~0u, ~0u}; }
    };
    struct Leaf {
        Aabb box;
        LayerBits bits;
    };

    // items[i] is an opaque id (non-negative); leaves[i] its box and layer bits.
    void Build(const std::vector<int>& items, const std::vector<Leaf>& leaves);
    // Boxes or layers changed, the items did not: recompute nodes bottom up. leafOf(item) gives
    // the item's Leaf.
    template <class LeafOf>
    void Refit(LeafOf&& leafOf) {
        // Children come after their parents, so a backward pass sees every child refitted first.
        for (auto n = nodes_.size(); n-- > 0;) {
            Node& node = nodes_[n];
            for (int i = 0; i < node.count; ++i) {
                const int c = node.child[i];
                node.SetLane(i, c < 0 ? leafOf(~c) : nodes_[static_cast<std::size_t>(c)].Whole());
            }
        }
    }

    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return size_; }
    // The depth of the deepest item (0 when empty), for tests of the build.
    int depth() const;

    // visit(item) for every item whose box meets `box` and whose layer bits meet `filter`; a
    // visit returning true ends the walk.
    template <class Visit>
    void Query(const Aabb& box, const LayerBits& filter, Visit&& visit) const {
        Walk([&](const Node& node) { return node.Overlapping(box, filter); }, visit);
    }
    // As Query, for the boxes within `radius` of `center`: tighter than the sphere's box, so
    // fewer nodes are opened and fewer items reach the exact test.
    template <class Visit>
    void QuerySphere(const Vector3& center, float radius, const LayerBits& filter, Visit&& visit) const {
        Walk([&](const Node& node) { return node.NearSphere(center, radius, filter); }, visit);
    }

    // Renumbers the items 0, 1, 2, ... in the order the walk meets them (siblings side by side),
    // so that data kept per item in that order is read nearly in sequence. oldOfNew[k] is the
    // item now numbered k.
    void RenumberInTreeOrder(std::vector<int>& oldOfNew);

    // visit(item, maxDistance&) for items whose box (grown by `inflate`, the radius of a swept
    // sphere) the ray enters within maxDistance and whose layer bits meet `filter`, nearest entry
    // first; the visit may shorten maxDistance to prune what lies farther.
    template <class Visit>
    void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float inflate,
                 const LayerBits& filter, Visit&& visit) const {
        if (nodes_.empty()) return;
        const RaySlabs ray(origin, direction, inflate);
        struct Entry {
            int ref;  // node index, or ~item
            float t;
        };
        Entry stack[kStackSize];
        int top = 0;
        stack[top++] = {0, 0.0f};
        while (top > 0) {
            const Entry e = stack[--top];
            if (e.t > maxDistance) continue;
            if (e.ref < 0) {
                visit(~e.ref, maxDistance);
                continue;
            }
            const Node& node = nodes_[static_cast<std::size_t>(e.ref)];
            float enter[kWidth];
            unsigned entered = ray.Enter(node, maxDistance, filter, enter);
            // Push the entered children farthest first so that the nearest is popped next.
            Entry hits[kWidth];
            int n = 0;
            for (; entered != 0; entered &= entered - 1) {
                const int i = std::countr_zero(entered);
                int j = n++;
                for (; j > 0 && hits[j - 1].t < enter[i]; --j) hits[j] = hits[j - 1];
                hits[j] = {node.child[i], enter[i]};
            }
            for (int i = 0; i < n; ++i) stack[top++] = hits[i];
        }
    }

private:
    struct Node;
    template <class Lanes, class Visit>
    void Walk(Lanes&& lanes, Visit& visit) const {
        if (nodes_.empty()) return;
        int stack[kStackSize];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
            for (unsigned hits = lanes(node); hits != 0; hits &= hits - 1) {
                const int c = node.child[std::countr_zero(hits)];
                if (c >= 0) {
                    stack[top++] = c;
                } else if (visit(~c)) {
                    return;
                }
            }
        }
    }

    // A build keeps the binary tree at most this deep, so the four-wide walk's stack (at most
    // three entries left per level plus a node's four) cannot overflow.
    static constexpr int kMaxDepth = 60;
    static constexpr int kStackSize = 3 * kMaxDepth + kWidth + 4;

    struct alignas(32) Node {
        float minX[kWidth], minY[kWidth], minZ[kWidth];
        float maxX[kWidth], maxY[kWidth], maxZ[kWidth];
        std::uint32_t solid[kWidth], trigger[kWidth];
        int child[kWidth];  // node index, or ~item for an item
        int count = 0;      // lanes in use; the rest hold empty boxes and no layers

        Node();
        void SetLane(int i, const Leaf& leaf) {
            minX[i] = leaf.box.min.x, minY[i] = leaf.box.min.y, minZ[i] = leaf.box.min.z;
            maxX[i] = leaf.box.max.x, maxY[i] = leaf.box.max.y, maxZ[i] = leaf.box.max.z;
            solid[i] = leaf.bits.solid, trigger[i] = leaf.bits.trigger;
        }
        // The box and layers of all lanes together.
        Leaf Whole() const;
        // Bit i set when lane i's box meets `box` and its layers meet `filter`.
        unsigned Overlapping(const Aabb& box, const LayerBits& filter) const;
        // Bit i set when lane i's box lies within `radius` of `center` and its layers meet `filter`.
        unsigned NearSphere(const Vector3& center, float radius, const LayerBits& filter) const;
        unsigned LayersMeet(const LayerBits& filter) const;
    };

    // The ray's slab test constants, computed once per query.
    struct RaySlabs {
        RaySlabs(const Vector3& origin, const Vector3& direction, float inflate);
        // Bit i set when the ray enters lane i's box within maxDistance and its layers meet
        // `filter`; enter[i] is then the entry distance.
        unsigned Enter(const Node& node, float maxDistance, const LayerBits& filter, float (&enter)[kWidth]) const;
        float ox, oy, oz, ix, iy, iz, grow;
        // Axes the ray runs parallel to: there only the origin's place between the faces counts.
        bool px, py, pz;
    };

    struct BuildNode {
        Leaf leaf;
        int left = -1, right = -1;  // children in the binary tree; -1 for an item
        int item = -1;
    };
    int BuildBinary(std::vector<BuildNode>& out, int* first, int count, const std::vector<Leaf>& leaves,
                    const std::vector<Vector3>& centres, int depth);
    int Collapse(const std::vector<BuildNode>& binary, int root);

    std::vector<Node> nodes_;
    std::size_t size_ = 0;
};

// The lane tests run once per visited node: inline, four lanes at a time where SSE is there.
inline unsigned Bvh::Node::LayersMeet(const LayerBits& filter) const {
#if defined(__SSE2__)
    const __m128i layers = _mm_or_si128(
        _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(solid)), _mm_set1_epi32(static_cast<int>(filter.solid))),
        _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(trigger)), _mm_set1_epi32(static_cast<int>(filter.trigger))));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(layers, _mm_setzero_si128())))) ^ 0xFu;
#else
    unsigned meet = 0;
    for (int i = 0; i < kWidth; ++i)
        if (((solid[i] & filter.solid) | (trigger[i] & filter.trigger)) != 0) meet |= 1u << i;
    return meet;
#endif
}

inline unsigned Bvh::Node::Overlapping(const Aabb& box, const LayerBits& filter) const {
#if defined(__SSE2__)
    __m128 in = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(minX), _mm_set1_ps(box.max.x)),
                           _mm_cmpge_ps(_mm_load_ps(maxX), _mm_set1_ps(box.min.x)));
    in = _mm_and_ps(in, _mm_and_ps(_mm_cmple_ps(_mm_load_ps(minY), _mm_set1_ps(box.max.y)),
                                   _mm_cmpge_ps(_mm_load_ps(maxY), _mm_set1_ps(box.min.y))));
    in = _mm_and_ps(in, _mm_and_ps(_mm_cmple_ps(_mm_load_ps(minZ), _mm_set1_ps(box.max.z)),
                                   _mm_cmpge_ps(_mm_load_ps(maxZ), _mm_set1_ps(box.min.z))));
    return static_cast<unsigned>(_mm_movemask_ps(in)) & LayersMeet(filter);
#else
    unsigned hits = 0;
    for (int i = 0; i < kWidth; ++i)
        if (minX[i] <= box.max.x && maxX[i] >= box.min.x && minY[i] <= box.max.y && maxY[i] >= box.min.y &&
            minZ[i] <= box.max.z && maxZ[i] >= box.min.z)
            hits |= 1u << i;
    return hits & LayersMeet(filter);
#endif
}

inline unsigned Bvh::Node::NearSphere(const Vector3& center, float radius, const LayerBits& filter) const {
#if defined(__SSE2__)
    // Empty lanes hold inverted infinite boxes: the clamped point lands at infinity and fails.
    auto gap = [](const float* lo, const float* hi, float c) {
        const __m128 vc = _mm_set1_ps(c);
        const __m128 d = _mm_sub_ps(vc, _mm_min_ps(_mm_max_ps(vc, _mm_load_ps(lo)), _mm_load_ps(hi)));
        return _mm_mul_ps(d, d);
    };
    const __m128 d2 = _mm_add_ps(_mm_add_ps(gap(minX, maxX, center.x), gap(minY, maxY, center.y)), gap(minZ, maxZ, center.z));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(d2, _mm_set1_ps(radius * radius)))) & LayersMeet(filter);
#else
    unsigned hits = 0;
    for (int i = 0; i < kWidth; ++i) {
        auto gap = [](float lo, float hi, float c) {
            const float d = c - std::min(std::max(c, lo), hi);
            return d * d;
        };
        if (gap(minX[i], maxX[i], center.x) + gap(minY[i], maxY[i], center.y) + gap(minZ[i], maxZ[i], center.z) <=
            radius * radius)
            hits |= 1u << i;
    }
    return hits & LayersMeet(filter);
#endif
}

inline unsigned Bvh::RaySlabs::Enter(const Node& node, float maxDistance, const LayerBits& filter,
                                     float (&enter)[kWidth]) const {
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps(grow);
    __m128 outside = _mm_setzero_ps();
    auto slab = [&](const float* lo, const float* hi, float o, float inv, bool parallel, __m128& near, __m128& far) {
        const __m128 vo = _mm_set1_ps(o);
        const __m128 a = _mm_sub_ps(_mm_load_ps(lo), g), b = _mm_add_ps(_mm_load_ps(hi), g);
        if (parallel) {
            outside = _mm_or_ps(outside, _mm_or_ps(_mm_cmplt_ps(vo, a), _mm_cmpgt_ps(vo, b)));
            near = _mm_set1_ps(-Mathf::Infinity);
            far = _mm_set1_ps(Mathf::Infinity);
            return;
        }
        const __m128 vi = _mm_set1_ps(inv);
        const __m128 t1 = _mm_mul_ps(_mm_sub_ps(a, vo), vi), t2 = _mm_mul_ps(_mm_sub_ps(b, vo), vi);
        near = _mm_min_ps(t1, t2);
        far = _mm_max_ps(t1, t2);
    };
    __m128 nx, fx, ny, fy, nz, fz;
    slab(node.minX, node.maxX, ox, ix, px, nx, fx);
    slab(node.minY, node.maxY, oy, iy, py, ny, fy);
    slab(node.minZ, node.maxZ, oz, iz, pz, nz, fz);
    const __m128 lo = _mm_max_ps(_mm_max_ps(nx, ny), _mm_max_ps(nz, _mm_setzero_ps()));
    const __m128 hi = _mm_min_ps(_mm_min_ps(fx, fy), _mm_min_ps(fz, _mm_set1_ps(maxDistance)));
    _mm_storeu_ps(enter, lo);
    const __m128i layers = _mm_or_si128(
        _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(node.solid)), _mm_set1_epi32(static_cast<int>(filter.solid))),
        _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(node.trigger)), _mm_set1_epi32(static_cast<int>(filter.trigger))));
    const __m128 none = _mm_castsi128_ps(_mm_cmpeq_epi32(layers, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_andnot_ps(_mm_or_ps(none, outside), _mm_cmple_ps(lo, hi))));
#else
    unsigned hits = 0;
    for (int i = 0; i < kWidth; ++i) {
        float near = 0.0f, far = maxDistance;
        bool outside = false;
        auto slab = [&](float lo, float hi, float o, float inv, bool parallel) {
            lo -= grow, hi += grow;
            if (parallel) {
                outside = outside || o < lo || o > hi;
                return;
            }
            const float t1 = (lo - o) * inv, t2 = (hi - o) * inv;
            near = std::max(near, std::min(t1, t2));
            far = std::min(far, std::max(t1, t2));
        };
        slab(node.minX[i], node.maxX[i], ox, ix, px);
        slab(node.minY[i], node.maxY[i], oy, iy, py);
        slab(node.minZ[i], node.maxZ[i], oz, iz, pz);
        enter[i] = near;
        if (!outside && near <= far && ((node.solid[i] & filter.solid) | (node.trigger[i] & filter.trigger)) != 0)
            hits |= 1u << i;
    }
    return hits;
#endif
}

}  // namespace engine::shapes
