/*
 * Holds a grid of nodes and keeps the lookup data derived from it in step. nodes_ is the source;
 * Sync copies a node's tag, walkability and penalty into padded arrays and the pass bits, and
 * MarkDirty tells the area maps which tiles to relabel. Scan and UpdatePhysics test nodes through
 * the provider and then erode around obstacles. Pass bits, zones and area maps are made on demand
 * per tag mask, and stale zones and areas are brought up to date when next asked for. A change to
 * walkability or tag therefore needs both Sync and an area update.
 */
#include "engine/pathfinding/GridGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Beyond this many masks the least recently created one is dropped and relabelled on demand.
constexpr std::size_t kMaxAreaMaps = 16;
// Units use a handful of masks; beyond this many the oldest bits are dropped and made again.
constexpr std::size_t kMaxPassBits = 8;
// Zones serve heavily penalised searches only, which use a mask or two.
constexpr std::size_t kMaxZoneMaps = 4;
}

void GraphNode::SetWalkable(bool walkable) {
    // Cleared even if the value stays the same: a node that erosion had blocked becomes a real
    // obstacle when set unwalkable here, and later erosion will not reopen it.
    eroded_ = false;
    if (walkable_ == walkable) return;
    walkable_ = walkable;
    graph_->Sync(*this);
    graph_->MarkDirty(x_, z_);
}

void GraphNode::SetTag(unsigned tag) {
    if (tag > 31) {
        Debug::LogError("Graph tags are 0 to 31, not {0}", tag);
        return;
    }
    // An explicit tag takes the node over from erosion, even when it equals the tag erosion gave
    // it.
    eroded_ = false;
    if (tag_ == tag) return;
    tag_ = static_cast<std::uint8_t>(tag);
    graph_->Sync(*this);
    graph_->MarkDirty(x_, z_);
}

// Areas depend only on walkability and tags, so no area map is marked.
void GraphNode::SetPenalty(unsigned penalty) {
    penalty_ = penalty;
    if (graph_) graph_->Sync(*this);
}

unsigned GraphNode::Area() const { return graph_->AreaOf(*this); }
int GraphNode::GraphIndex() const { return graph_->graphIndex(); }

// Replaces all nodes, so pointers obtained earlier from GetNode become invalid. Negative sizes
// become 0 and a node size that is not positive becomes 1.
void GridGraph::SetDimensions(int width, int depth, float nodeSize) {
    width_ = std::max(width, 0);
    depth_ = std::max(depth, 0);
    nodeSize_ = nodeSize > 0.0f ? nodeSize : 1.0f;
    nodes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), GraphNode{});
    // One extra cell on every side: a 3×2 grid takes 5×4 = 20 entries. Sync writes only the inner
    // cells, so the border stays blocked and neighbour lookups need no edge test.
    const std::size_t padded = static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(depth_ + 2);
    codes_.assign(padded, kBlockedCode);
    penalties_.assign(padded, 0);
    penaltyCount_ = 0;
    ++codeVersion_;
    // Must come before the loop, since Sync would otherwise write new indices into bits laid out
    // for the old size.
    passBits_.clear();
    for (int z = 0; z < depth_; ++z)
        for (int x = 0; x < width_; ++x) {
            GraphNode& n = nodes_[static_cast<std::size_t>(z * width_ + x)];
            n.graph_ = this;
            n.index_ = z * width_ + x;
            n.x_ = x;
            n.z_ = z;
            n.position = CellCenter(x, z);
            n.penalty_ = initialPenalty;
            Sync(n);
        }
    areaMaps_.clear();
}

GraphNode* GridGraph::GetNode(int x, int z) {
    if (x < 0 || z < 0 || x >= width_ || z >= depth_) return nullptr;
    return &nodes_[static_cast<std::size_t>(z * width_ + x)];
}
const GraphNode* GridGraph::GetNode(int x, int z) const { return const_cast<GridGraph*>(this)->GetNode(x, z); }

// With the centre at 0, width 10 and nodeSize 1, x = 0.2 gives 5.2 and so cell 5, while x = 9 is
// clamped to cell 9. The z cell is returned in y. An empty grid gives (0, 0), for which no node
// exists.
Vector2Int GridGraph::CellOf(const Vector3& point) const {
    const float fx = (point.x - center.x) / nodeSize_ + width_ * 0.5f;
    const float fz = (point.z - center.z) / nodeSize_ + depth_ * 0.5f;
    const int x = std::clamp(static_cast<int>(std::floor(fx)), 0, std::max(width_ - 1, 0));
    const int z = std::clamp(static_cast<int>(std::floor(fz)), 0, std::max(depth_ - 1, 0));
    return {x, z};
}

// The inverse of CellOf for cell centres: cell 5 of a 10-wide grid centred at 0 lies at x = 0.5.
Vector3 GridGraph::CellCenter(int x, int z) const {
    return {center.x + (x + 0.5f - width_ * 0.5f) * nodeSize_, center.y, center.z + (z + 0.5f - depth_ * 0.5f) * nodeSize_};
}

Vector3 GridGraph::ClosestPointOnNode(const GraphNode& node, const Vector3& point) const {
    const float h = nodeSize_ * 0.5f;
    return {std::clamp(point.x, node.position.x - h, node.position.x + h), node.position.y,
            std::clamp(point.z, node.position.z - h, node.position.z + h)};
}

bool GridGraph::IsInsideBounds(const Vector3& point) const {
    const float hx = width_ * nodeSize_ * 0.5f, hz = depth_ * nodeSize_ * 0.5f;
    return point.x >= center.x - hx && point.x <= center.x + hx && point.z >= center.z - hz && point.z <= center.z + hz;
}

// A node belongs to the region when its centre is inside the box on x and z. CellOf clamps, so a
// box wholly outside the grid still yields border cells, and the centre test removes them.
std::vector<GraphNode*> GridGraph::GetNodesInRegion(const Bounds& bounds) {
    std::vector<GraphNode*> found;
    if (nodes_.empty()) return found;
    const Vector3 lo = bounds.min(), hi = bounds.max();
    const Vector2Int a = CellOf(lo), b = CellOf(hi);
    for (int z = a.y; z <= b.y; ++z)
        for (int x = a.x; x <= b.x; ++x) {
            GraphNode* n = GetNode(x, z);
            if (n->position.x >= lo.x && n->position.x <= hi.x && n->position.z >= lo.z && n->position.z <= hi.z)
                found.push_back(n);
        }
    return found;
}

// Without a provider every node is walkable at the graph's own height. Area maps are left to the
// callers: Scan rebuilds them and UpdatePhysics marks the rectangle.
void GridGraph::TestNode(IGraphCollisionProvider* provider, GraphNode& node, bool fresh) {
    node.position = CellCenter(node.x_, node.z_);
    bool walkable = true;
    // Ground comes first because the obstacle test below is made at the height found here.
    if (provider && collision.heightCheck) {
        float y = 0.0f;
        const Vector3 from{node.position.x, center.y + collision.fromHeight, node.position.z};
        if (provider->GroundHeight(from, collision.heightMask, y)) node.position.y = y;
        else if (collision.unwalkableWhenNoGround) walkable = false;
    }
    if (walkable && provider && collision.collisionCheck &&
        provider->CheckObstacle(node.position, collision.diameter * nodeSize_, collision.height, collision.mask))
        walkable = false;
    // walkable_ is about to hold the plain test result. With the erosion mark left on, Erode would
    // not count a blocked node as an obstacle.
    if (fresh || node.eroded_) {
        node.tag_ = 0;
        node.eroded_ = false;
    }
    if (fresh) node.penalty_ = initialPenalty;
    node.walkable_ = walkable;
    Sync(node);
}

void GridGraph::Scan(IGraphCollisionProvider* provider) {
    if (nodes_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_)) SetDimensions(width_, depth_, nodeSize_);
    for (GraphNode& n : nodes_) TestNode(provider, n, true);
    // Erosion needs the results of all nodes, and the area maps need the eroded result, hence this
    // order.
    Erode(0, 0, width_ - 1, depth_ - 1);
    for (auto& map : areaMaps_) map->Build(*this);
}

void GridGraph::UpdatePhysics(IGraphCollisionProvider* provider, int x0, int z0, int x1, int z1) {
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, width_ - 1);
    z1 = std::min(z1, depth_ - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) TestNode(provider, *GetNode(x, z), false);
    // The whole rectangle is marked without comparing old and new values; nodes changed by erosion
    // outside it are marked in Erode.
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) MarkDirty(x, z);
    UpdateErosion(x0, z0, x1, z1);
}

void GridGraph::UpdateErosion(int x0, int z0, int x1, int z1) {
    if (erosionIterations <= 0) return;
    const int k = erosionIterations;
    // An obstacle affects nodes up to k cells away, so with k = 2 a change at x = 5 needs x from 3
    // to 7 redone. Erode clips the window to the grid.
    Erode(x0 - k, z0 - k, x1 + k, z1 + k);
}

// A node's band is its 8-neighbour (Chebyshev) distance to the nearest obstacle, so the bands
// are found in one pass over the window instead of `erosionIterations` sweeps. Nodes whose tag
// was set by anything but erosion keep it.
void GridGraph::Erode(int x0, int z0, int x1, int z1) {
    const int k = erosionIterations;
    if (k <= 0 || nodes_.empty()) return;
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, width_ - 1);
    z1 = std::min(z1, depth_ - 1);
    // Nodes blocked by erosion do not count, or each run would grow the band from its own last
    // result. GetNode returns null outside the grid, so the grid's edge is no obstacle.
    auto obstacle = [](const GraphNode* n) { return n && !n->walkable_ && !n->eroded_; };
    const int w = x1 - x0 + 1;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(w * (z1 - z0 + 1)), 0);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            if (obstacle(GetNode(x, z))) continue;
            int best = 0;
            for (int d = 1; d <= k && best == 0; ++d)
                for (int dz = -d; dz <= d && best == 0; ++dz) {
                    // For d = 2 the rows at dz = -2 and 2 visit all five cells, and the rows
                    // between visit only dx = -2 and 2. Smaller rings were searched already, so
                    // the first hit is the nearest.
                    const int step = (dz == -d || dz == d) ? 1 : 2 * d;  // ring cells only
                    for (int dx = -d; dx <= d; dx += step)
                        if (obstacle(GetNode(x + dx, z + dz))) {
                            best = d;
                            break;
                        }
                }
            band[static_cast<std::size_t>((z - z0) * w + (x - x0))] = static_cast<std::uint8_t>(best);
        }
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            GraphNode& n = *GetNode(x, z);
            if (obstacle(&n)) continue;
            const std::uint8_t oldTag = n.tag_;
            const bool oldWalkable = n.walkable_;
            // Earlier erosion is undone before the new band is applied, so a node is freed once
            // its obstacle is gone.
            if (n.eroded_) {
                if (erosionUseTags) n.tag_ = 0;
                else n.walkable_ = true;
                n.eroded_ = false;
            }
            const int b = band[static_cast<std::size_t>((z - z0) * w + (x - x0))];
            if (b > 0 && (!erosionUseTags || n.tag_ == 0)) {
                // With erosionFirstTag 5, band 1 gets tag 5 and band 2 gets tag 6.
                if (erosionUseTags) n.tag_ = static_cast<std::uint8_t>(erosionFirstTag + static_cast<unsigned>(b) - 1);
                else n.walkable_ = false;
                n.eroded_ = true;
            }
            // Compared with the state before the undo, so a node that ends as it began costs no
            // relabelling.
            if (n.tag_ != oldTag || n.walkable_ != oldWalkable) {
                Sync(n);
                MarkDirty(x, z);
            }
        }
}

void GridGraph::Sync(const GraphNode& n) {
    // Skips the border: in a grid 3 wide, node (0, 0) is entry 1 * 5 + 0 + 1 = 6.
    const auto p = static_cast<std::size_t>((n.z_ + 1) * (width_ + 2) + n.x_ + 1);
    const std::uint8_t code = n.walkable_ ? n.tag_ : kBlockedCode;
    // The version rises only when tag or walkability changes the code; a new penalty alone leaves
    // it.
    if (codes_[p] != code) {
        codes_[p] = code;
        ++codeVersion_;
        for (auto& bits : passBits_) bits->Set(static_cast<int>(p), code);
    }
    // penaltyCount_ is the number of nodes with a non-zero penalty. The old entry must be read
    // here, before it is overwritten below.
    if ((penalties_[p] != 0) != (n.penalty_ != 0)) {
        if (n.penalty_ != 0) ++penaltyCount_;
        else --penaltyCount_;
    }
    penalties_[p] = n.penalty_;
}

// Existing bits need no version check because Sync updates them at each change. The reference
// lasts until its entry is dropped, either by a later call with a new mask or by SetDimensions.
const PassBits& GridGraph::PassBitsFor(std::uint32_t tagMask) const {
    for (auto& bits : passBits_)
        if (bits->tagMask() == tagMask) return *bits;
    if (passBits_.size() >= kMaxPassBits) passBits_.erase(passBits_.begin());
    passBits_.push_back(std::make_unique<PassBits>(tagMask, codes_, width_ + 2, depth_ + 2));
    return *passBits_.back();
}

const ZoneMap& GridGraph::ZonesFor(std::uint32_t tagMask) const {
    ZoneMap* map = nullptr;
    for (auto& m : zoneMaps_)
        if (m->tagMask() == tagMask) map = m.get();
    if (!map) {
        if (zoneMaps_.size() >= kMaxZoneMaps) zoneMaps_.erase(zoneMaps_.begin());
        zoneMaps_.push_back(std::make_unique<ZoneMap>(tagMask));
        map = zoneMaps_.back().get();
    }
    // Unlike pass bits, zones are not updated by Sync; a map built at another version is rebuilt
    // in full here.
    if (map->version() != codeVersion_) map->Build(*this);
    return *map;
}

void GridGraph::MarkDirty(int x, int z) const {
    for (auto& map : areaMaps_) map->MarkDirty(x, z, x, z);
}

AreaMap& GridGraph::MapFor(std::uint32_t tagMask) const {
    for (auto& map : areaMaps_)
        if (map->tagMask() == tagMask) return *map;
    // Entry 0 is the all-tags map, because the step below creates it before any other mask's map.
    // Dropping therefore starts at entry 1, the oldest of the rest.
    if (areaMaps_.size() >= kMaxAreaMaps) areaMaps_.erase(areaMaps_.begin() + 1);  // the all-tags map stays
    if (areaMaps_.empty() && tagMask != ~0u) {
        areaMaps_.push_back(std::make_unique<AreaMap>(~0u));
        areaMaps_.back()->Build(*this);
    }
    areaMaps_.push_back(std::make_unique<AreaMap>(tagMask));
    areaMaps_.back()->Build(*this);
    return *areaMaps_.back();
}

// Gives 0 when the node is unwalkable or its tag is not in the mask. Pending changes are
// relabelled here, so the first query after an edit bears their cost.
std::uint32_t GridGraph::AreaOf(const GraphNode& node, std::uint32_t tagMask) const {
    AreaMap& map = MapFor(tagMask);
    map.Refresh(*this);
    return map.AreaOf(node.index_);
}

void GridGraph::RefreshAreas() const {
    // Called only to make sure the all-tags map exists before the loop refreshes every map.
    MapFor(~0u);
    for (auto& map : areaMaps_) map->Refresh(*this);
}

}  // namespace engine
