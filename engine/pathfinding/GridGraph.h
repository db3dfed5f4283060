#pragma once
// A rectangular grid of square nodes lying on the XZ plane (no rotation), centred on `center`,
// `width` × `depth` nodes of `nodeSize` world units. A scan asks physics which nodes are blocked
// and tags the bands next to blocked nodes (erosion); areas keep reachability answerable.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2Int.h"
#include "engine/pathfinding/AreaMap.h"
#include "engine/pathfinding/GraphNode.h"
#include "engine/pathfinding/IGraphCollisionProvider.h"
#include "engine/pathfinding/PassBits.h"
#include "engine/pathfinding/ZoneMap.h"

namespace engine {

class GridGraph {
public:
    GridGraph(int graphIndex, std::string name) : name(std::move(name)), graphIndex_(graphIndex) {}
    GridGraph(const GridGraph&) = delete;
    GridGraph& operator=(const GridGraph&) = delete;

    std::string name;
    Vector3 center;
    GraphCollision collision;
    // Erosion: walkable nodes within `erosionIterations` nodes (8-neighbour steps) of an
    // unwalkable node are tagged erosionFirstTag + distance − 1 (nearest band first), or made
    // unwalkable when erosionUseTags is false. The grid's edge does not erode.
    int erosionIterations = 0;
    bool erosionUseTags = false;
    unsigned erosionFirstTag = 1;
    unsigned initialPenalty = 0;

    // Resizes and lays the nodes out again (all walkable, tag 0) until the next scan.
    void SetDimensions(int width, int depth, float nodeSize);
    int width() const { return width_; }
    int depth() const { return depth_; }
    float nodeSize() const { return nodeSize_; }
    int graphIndex() const { return graphIndex_; }
    // World size of the grid along X and Z.
    Vector2 size() const { return {width_ * nodeSize_, depth_ * nodeSize_}; }

    std::vector<GraphNode>& nodes() { return nodes_; }
    const std::vector<GraphNode>& nodes() const { return nodes_; }
    GraphNode* GetNode(int x, int z);
    const GraphNode* GetNode(int x, int z) const;
    // The cell a world point falls in, clamped into the grid.
    Vector2Int CellOf(const Vector3& point) const;
    Vector3 CellCenter(int x, int z) const;
    // The point on the node's square nearest to `point`, at the node's height.
    Vector3 ClosestPointOnNode(const GraphNode& node, const Vector3& point) const;
    // Nodes whose centre lies inside the box on X and Z (height is not compared), in index order.
    std::vector<GraphNode*> GetNodesInRegion(const Bounds& bounds);
    bool IsInsideBounds(const Vector3& point) const;

    // Lays out, tests every node against physics and erodes. Without a provider every node is
    // walkable at the graph's height.
    void Scan(IGraphCollisionProvider* provider);
    // Re-tests the nodes in the cell rectangle (their tags and penalties stay, erosion tags are
    // redone) and re-erodes what that can change.
    void UpdatePhysics(IGraphCollisionProvider* provider, int x0, int z0, int x1, int z1);
    // Re-erodes the band around the cell rectangle (after walkability changed there).
    void UpdateErosion(int x0, int z0, int x1, int z1);

    // Area of a node for the given tag mask (0 when not traversable under it). The all-tags
    // mask is kept always; other masks are labelled on first use and then kept up to date.
    std::uint32_t AreaOf(const GraphNode& node, std::uint32_t tagMask = ~0u) const;
    // Brings every area map up to date; the system calls it after each batch of changes.
    void RefreshAreas() const;

    // The search's copy of the nodes, kept in step with every change: one code per node of the
    // grid padded by a ring of blocked nodes (so neighbours need no bounds test), the node's tag
    // or kBlockedCode when unwalkable, and the node penalties in the same layout.
    static constexpr std::uint8_t kBlockedCode = 32;
    int paddedWidth() const { return width_ + 2; }
    int PaddedIndex(int index) const { return (index / width_ + 1) * (width_ + 2) + index % width_ + 1; }
    int UnpaddedIndex(int padded) const { return (padded / (width_ + 2) - 1) * width_ + padded % (width_ + 2) - 1; }
    const std::vector<std::uint8_t>& searchCodes() const { return codes_; }
    const std::vector<std::uint32_t>& searchPenalties() const { return penalties_; }
    // True when some node carries a penalty of its own.
    bool anyNodePenalty() const { return penaltyCount_ > 0; }
    // The traversable bits for a tag mask, made on first use and then kept up to date.
    const PassBits& PassBitsFor(std::uint32_t tagMask) const;
    // Rises whenever a node's search code (walkability or tag) changes.
    std::uint64_t codeVersion() const { return codeVersion_; }
    // The zones for a tag mask, rebuilt on use after the codes changed.
    const ZoneMap& ZonesFor(std::uint32_t tagMask) const;

private:
    friend class GraphNode;
    void MarkDirty(int x, int z) const;
    // Copies the node's walkability, tag and penalty into the search's arrays.
    void Sync(const GraphNode& node);
    // fresh: a scan (tags and penalties reset); otherwise an update keeping the node's own tag.
    void TestNode(IGraphCollisionProvider* provider, GraphNode& node, bool fresh);
    void Erode(int x0, int z0, int x1, int z1);
    AreaMap& MapFor(std::uint32_t tagMask) const;

    int graphIndex_;
    int width_ = 0;
    int depth_ = 0;
    float nodeSize_ = 1.0f;
    std::vector<GraphNode> nodes_;
    std::vector<std::uint8_t> codes_;
    std::vector<std::uint32_t> penalties_;
    std::size_t penaltyCount_ = 0;
    std::uint64_t codeVersion_ = 0;
    mutable std::vector<std::unique_ptr<ZoneMap>> zoneMaps_;
    mutable std::vector<std::unique_ptr<PassBits>> passBits_;
    // Node contents change through const reads of areas only via refreshes; maps are a cache.
    mutable std::vector<std::unique_ptr<AreaMap>> areaMaps_;
};

}  // namespace engine
