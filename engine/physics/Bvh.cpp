#include "engine/physics/Bvh.h"

#include <algorithm>
#include <numeric>

namespace engine::shapes {

namespace {
constexpr int kLeafSize = 4;
}

void Bvh::Build(const std::vector<int>& items, const std::vector<Aabb>& boxes) {
    nodes_.clear();
    items_.clear();
    if (items.empty()) return;
    // Work on positions into `boxes`; translate to item ids at the end.
    std::vector<Vector3> centres(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) centres[i] = boxes[i].Center();
    items_.resize(items.size());
    std::iota(items_.begin(), items_.end(), 0);
    nodes_.reserve(items.size() / 2 + 1);
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<int>(items_.size()), boxes, centres);
    for (int& item : items_) item = items[static_cast<std::size_t>(item)];
}

void Bvh::BuildNode(int node, int begin, int end, const std::vector<Aabb>& boxes, const std::vector<Vector3>& centres) {
    Aabb box = boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(begin)])];
    Aabb spread{centres[static_cast<std::size_t>(items_[static_cast<std::size_t>(begin)])], box.min};
    spread.max = spread.min;
    for (int i = begin; i < end; ++i) {
        const auto item = static_cast<std::size_t>(items_[static_cast<std::size_t>(i)]);
        box = box.Union(boxes[item]);
        spread = spread.Union({centres[item], centres[item]});
    }
    nodes_[static_cast<std::size_t>(node)].box = box;
    if (end - begin <= kLeafSize) {
        nodes_[static_cast<std::size_t>(node)].first = begin;
        nodes_[static_cast<std::size_t>(node)].count = end - begin;
        return;
    }
    const Vector3 extent = spread.max - spread.min;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const int mid = begin + (end - begin) / 2;
    // Ties are broken by position so the tree, and so the visiting order, never depends on the sort.
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end, [&](int p, int q) {
        const float cp = centres[static_cast<std::size_t>(p)][axis], cq = centres[static_cast<std::size_t>(q)][axis];
        return cp < cq || (cp == cq && p < q);
    });
    const int left = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[static_cast<std::size_t>(node)].first = left;
    nodes_[static_cast<std::size_t>(node)].count = 0;
    BuildNode(left, begin, mid, boxes, centres);
    BuildNode(left + 1, mid, end, boxes, centres);
}

}  // namespace engine::shapes
