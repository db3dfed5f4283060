#pragma once
// Bounding-volume tree over the physics world's proxies: rebuilt when the set of proxies changes,
// refitted when they only move. Built by binned surface-area heuristic into a binary tree, then
// collapsed to four-wide nodes whose child boxes sit side by side, so that one node fetch tests
// four boxes in one pass and the walk never leaves the node array. Every child is either a node
// or a single item, whose box is the item's own.
#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine::shapes {

class Bvh {
public:
    static constexpr int kWidth = 4;

    // items[i] is an opaque id (non-negative); boxes[i] its box.
    void Build(const std::vector<int>& items, const std::vector<Aabb>& boxes);
    // Boxes changed, the items did not: recompute node boxes bottom up. boxOf(item) gives the box.
    template <class BoxOf>
    void Refit(BoxOf&& boxOf) {
        // Children come after their parents, so a backward pass sees every child refitted first.
        for (auto n = nodes_.size(); n-- > 0;) {
            Node& node = nodes_[n];
            for (int i = 0; i < node.count; ++i) {
                const int c = node.child[i];
                node.SetLane(i, c < 0 ? boxOf(~c) : nodes_[static_cast<std::size_t>(c)].Box());
            }
        }
    }

    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return size_; }
    // The depth of the deepest item (0 when empty), for tests of the build.
    int depth() const;

    // visit(item) for every item whose box meets `box`; a visit returning true ends the walk.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        if (nodes_.empty()) return;
        int stack[kStackSize];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
            bool hit[kWidth];
            for (int i = 0; i < kWidth; ++i)
                hit[i] = node.minX[i] <= box.max.x && node.maxX[i] >= box.min.x && node.minY[i] <= box.max.y &&
                         node.maxY[i] >= box.min.y && node.minZ[i] <= box.max.z && node.maxZ[i] >= box.min.z;
            for (int i = 0; i < node.count; ++i) {
                if (!hit[i]) continue;
                const int c = node.child[i];
                if (c >= 0) {
                    stack[top++] = c;
                } else if (visit(~c)) {
                    return;
                }
            }
        }
    }

    // visit(item, maxDistance&) for items whose box (grown by `inflate`, the radius of a swept
    // sphere) the ray enters within maxDistance, nearest entry first; the visit may shorten
    // maxDistance to prune what lies farther.
    template <class Visit>
    void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float inflate, Visit&& visit) const {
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
            ray.Enter(node, maxDistance, enter);
            // Push the hit children farthest first so that the nearest is popped next.
            Entry hits[kWidth];
            int n = 0;
            for (int i = 0; i < node.count; ++i) {
                if (!(enter[i] <= maxDistance)) continue;
                int j = n++;
                for (; j > 0 && hits[j - 1].t < enter[i]; --j) hits[j] = hits[j - 1];
                hits[j] = {node.child[i], enter[i]};
            }
            for (int i = 0; i < n; ++i) stack[top++] = hits[i];
        }
    }

private:
    // A build keeps the binary tree at most this deep, so the four-wide walk's stack (at most
    // three entries left per level plus a node's four) cannot overflow.
    static constexpr int kMaxDepth = 60;
    static constexpr int kStackSize = 3 * kMaxDepth + kWidth + 4;

    struct alignas(32) Node {
        float minX[kWidth], minY[kWidth], minZ[kWidth];
        float maxX[kWidth], maxY[kWidth], maxZ[kWidth];
        int child[kWidth];  // node index, or ~item for an item
        int count = 0;      // lanes in use; the rest hold empty boxes

        Node();
        void SetLane(int i, const Aabb& box) {
            minX[i] = box.min.x, minY[i] = box.min.y, minZ[i] = box.min.z;
            maxX[i] = box.max.x, maxY[i] = box.max.y, maxZ[i] = box.max.z;
        }
        Aabb Box() const;
    };

    // The ray's slab test constants, computed once per query.
    struct RaySlabs {
        RaySlabs(const Vector3& origin, const Vector3& direction, float inflate);
        // Entry distance into each lane's box, or infinity on a miss within maxDistance.
        void Enter(const Node& node, float maxDistance, float (&enter)[kWidth]) const {
            for (int i = 0; i < kWidth; ++i) {
                const float x1 = (node.minX[i] - grow - ox) * ix, x2 = (node.maxX[i] + grow - ox) * ix;
                const float y1 = (node.minY[i] - grow - oy) * iy, y2 = (node.maxY[i] + grow - oy) * iy;
                const float z1 = (node.minZ[i] - grow - oz) * iz, z2 = (node.maxZ[i] + grow - oz) * iz;
                const float lo = Max(Max(Min(x1, x2), Min(y1, y2)), Max(Min(z1, z2), 0.0f));
                const float hi = Min(Min(Max(x1, x2), Max(y1, y2)), Min(Max(z1, z2), maxDistance));
                enter[i] = lo <= hi ? lo : Mathf::Infinity;
            }
        }
        static float Min(float a, float b) { return a < b ? a : b; }
        static float Max(float a, float b) { return a > b ? a : b; }
        float ox, oy, oz, ix, iy, iz, grow;
    };

    struct BuildNode {
        Aabb box;
        int left = -1, right = -1;  // children in the binary tree; -1 for an item
        int item = -1;
    };
    int BuildBinary(std::vector<BuildNode>& out, int* first, int count, const std::vector<Aabb>& boxes,
                    const std::vector<Vector3>& centres, int depth);
    int Collapse(const std::vector<BuildNode>& binary, int root);

    std::vector<Node> nodes_;
    std::size_t size_ = 0;
};

}  // namespace engine::shapes
