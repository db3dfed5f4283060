#pragma once
// Bounding-volume tree over the physics world's proxies: rebuilt when the set of proxies changes,
// refitted when they only move. Queries visit leaves whose boxes meet a box or a ray.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine::shapes {

class Bvh {
public:
    // items[i] is an opaque id; boxes[i] its box.
    void Build(const std::vector<int>& items, const std::vector<Aabb>& boxes);
    // Boxes changed, the items did not: recompute node boxes bottom up. boxOf(item) gives the box.
    template <class BoxOf>
    void Refit(BoxOf&& boxOf) {
        for (int n = static_cast<int>(nodes_.size()) - 1; n >= 0; --n) {
            Node& node = nodes_[static_cast<std::size_t>(n)];
            if (node.count > 0) {
                node.box = boxOf(items_[static_cast<std::size_t>(node.first)]);
                for (int i = 1; i < node.count; ++i) node.box = node.box.Union(boxOf(items_[static_cast<std::size_t>(node.first + i)]));
            } else {
                node.box = nodes_[static_cast<std::size_t>(node.first)].box.Union(nodes_[static_cast<std::size_t>(node.first + 1)].box);
            }
        }
    }

    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return items_.size(); }

    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        if (nodes_.empty()) return;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
            if (!node.box.Overlaps(box)) continue;
            if (node.count > 0) {
                for (int i = 0; i < node.count; ++i) visit(items_[static_cast<std::size_t>(node.first + i)]);
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
    }

    // visit(item, maxDistance&) may shorten maxDistance to prune farther nodes; nearer children
    // are visited first so that pruning bites. Node boxes are grown by `inflate` (the radius of
    // a swept sphere).
    template <class Visit>
    void Raycast(const Vector3& origin, const Vector3& invDir, float maxDistance, float inflate, Visit&& visit) const {
        if (nodes_.empty()) return;
        const Vector3 grow = Vector3::one() * inflate;
        auto enter = [&](const Node& n) {
            return inflate == 0.0f ? RayAabbEnter(n.box, origin, invDir, maxDistance)
                                   : RayAabbEnter({n.box.min - grow, n.box.max + grow}, origin, invDir, maxDistance);
        };
        struct Entry {
            int node;
            float t;
        };
        Entry stack[64];
        int top = 0;
        const float rootT = enter(nodes_[0]);
        if (rootT > maxDistance) return;
        stack[top++] = {0, rootT};
        while (top > 0) {
            const Entry e = stack[--top];
            if (e.t > maxDistance) continue;
            const Node& node = nodes_[static_cast<std::size_t>(e.node)];
            if (node.count > 0) {
                for (int i = 0; i < node.count; ++i) visit(items_[static_cast<std::size_t>(node.first + i)], maxDistance);
                continue;
            }
            Entry near{node.first, enter(nodes_[static_cast<std::size_t>(node.first)])};
            Entry far{node.first + 1, enter(nodes_[static_cast<std::size_t>(node.first + 1)])};
            if (far.t < near.t) std::swap(near, far);
            if (far.t <= maxDistance) stack[top++] = far;
            if (near.t <= maxDistance) stack[top++] = near;
        }
    }

private:
    struct Node {
        Aabb box;
        int first = 0;  // leaf: first item; inner: left child (right child is first + 1)
        int count = 0;  // items in a leaf, 0 for an inner node
    };
    void BuildNode(int node, int begin, int end, const std::vector<Aabb>& boxes, const std::vector<Vector3>& centres);

    std::vector<Node> nodes_;
    std::vector<int> items_;
};

}  // namespace engine::shapes
