/*
 * Decides whether nodes can reach each other by comparing connected-area numbers.
 */
#include "engine/pathfinding/PathUtilities.h"

#include "engine/pathfinding/GridGraph.h"

namespace engine {

bool PathUtilities::IsPathPossible(const GraphNode* a, const GraphNode* b) {
    if (!a || !b) return false;
    return IsPathPossible(std::vector<GraphNode*>{const_cast<GraphNode*>(a), const_cast<GraphNode*>(b)});
}

bool PathUtilities::IsPathPossible(const std::vector<GraphNode*>& nodes, std::uint32_t tagMask) {
    if (nodes.empty()) return true;
    if (!nodes[0]) return false;
    const GridGraph& g = nodes[0]->graph();
    // The first node sets the graph and area the others must share. Area 0 is refused, so even a
    // list of one can fail.
    const std::uint32_t area = g.AreaOf(*nodes[0], tagMask);
    if (area == 0) return false;
    for (const GraphNode* n : nodes)
        if (!n || &n->graph() != &g || g.AreaOf(*n, tagMask) != area) return false;
    return true;
}

}  // namespace engine
