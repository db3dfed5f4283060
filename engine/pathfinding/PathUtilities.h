#pragma once
// Reachability answered from connected areas, without a search.
#include <cstdint>
#include <vector>

namespace engine {

class GraphNode;

class PathUtilities {
public:
    // Both nodes walkable, on one graph and in one connected area (any tags).
    static bool IsPathPossible(const GraphNode* a, const GraphNode* b);
    // Every node walkable with a tag in tagMask, all on one graph, and mutually reachable
    // over such nodes. An empty list is possible.
    static bool IsPathPossible(const std::vector<GraphNode*>& nodes, std::uint32_t tagMask = ~0u);
};

}  // namespace engine
