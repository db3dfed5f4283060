#pragma once
// What a nearest-node query accepts: walkability, a tag mask, a graph mask, the connected area of
// a given node, and whether the system's distance limit applies.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class GraphNode;

struct NNConstraint {
    std::uint32_t graphMask = ~0u;
    bool constrainWalkability = true;
    bool walkable = true;
    bool constrainTags = false;
    std::uint32_t tags = ~0u;
    // Only nodes in the same connected area as areaNode (same graph; the area among walkable
    // nodes of any tag, or under `tags` when constrainTags is set too).
    bool constrainArea = false;
    const GraphNode* areaNode = nullptr;
    // Only nodes within PathfindingSystem::maxNearestNodeDistance of the point.
    bool constrainDistance = true;

    // Any node of any graph, at any distance.
    static NNConstraint None() {
        NNConstraint c;
        c.constrainWalkability = false;
        c.constrainDistance = false;
        return c;
    }
    static NNConstraint Walkable() { return NNConstraint{}; }

    bool Suitable(const GraphNode& node) const;
};

// The answer of a nearest-node query: the node (null when none fits) and the point on it
// nearest to the query point.
struct NNInfo {
    GraphNode* node = nullptr;
    Vector3 position;
};

}  // namespace engine
