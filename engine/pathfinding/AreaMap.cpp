/*
 * Answers which nodes of a grid can reach each other under one tag mask. LabelTile flood-fills
 * each tile into local pieces, and Join gives the pieces global numbers, merges those that touch
 * across tile borders and numbers the resulting areas. MarkDirty only records touched tiles;
 * Refresh relabels them and joins again. AreaOf just reads the tables, so Refresh must run first
 * after a change.
 */
#include "engine/pathfinding/AreaMap.h"

#include <algorithm>

#include "engine/pathfinding/GridGraph.h"

namespace engine {

namespace {
// Each step points a node at its grandparent, which shortens later walks. In the chain 3→2→1→0, a
// search from 3 sets parent[3] to 1 and ends at 0.
int FindRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}
void Unite(std::vector<int>& parent, int a, int b) {
    a = FindRoot(parent, a);
    b = FindRoot(parent, b);
    if (a == b) return;
    // The lower index becomes the root, so labels do not depend on the order of joins.
    if (a < b) parent[b] = a;
    else parent[a] = b;
}
}  // namespace

// Tag t needs bit t of the mask: a node with tag 3 counts only if the mask contains 8.
bool AreaMap::Traversable(const GridGraph& graph, int index) const {
    const GraphNode& n = graph.nodes()[static_cast<std::size_t>(index)];
    return n.Walkable() && ((tagMask_ >> n.Tag()) & 1u);
}

// Tile counts round up: a width of 40 gives 3 tiles, the last 8 nodes wide. The sizes must be
// stored before Refresh is called, because Refresh calls Build whenever they differ from the
// graph's.
void AreaMap::Build(const GridGraph& graph) {
    width_ = graph.width();
    depth_ = graph.depth();
    tilesX_ = (width_ + kTile - 1) / kTile;
    tilesZ_ = (depth_ + kTile - 1) / kTile;
    const int tiles = tilesX_ * tilesZ_;
    local_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), -1);
    tilePieces_.assign(static_cast<std::size_t>(tiles), 0);
    tileOffset_.assign(static_cast<std::size_t>(tiles), 0);
    tileDirty_.assign(static_cast<std::size_t>(tiles), 1);
    anyDirty_ = true;
    Refresh(graph);
}

// Before the first Build there are no tiles, so the call does nothing. The rectangle is clipped to
// the grid, and x from 10 to 20 marks tile columns 0 and 1.
void AreaMap::MarkDirty(int x0, int z0, int x1, int z1) {
    if (tilesX_ == 0) return;
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, width_ - 1);
    z1 = std::min(z1, depth_ - 1);
    if (x0 > x1 || z0 > z1) return;
    for (int tz = z0 / kTile; tz <= z1 / kTile; ++tz)
        for (int tx = x0 / kTile; tx <= x1 / kTile; ++tx) tileDirty_[static_cast<std::size_t>(tz * tilesX_ + tx)] = 1;
    anyDirty_ = true;
}

void AreaMap::LabelTile(const GridGraph& graph, int tile) {
    const int tx = tile % tilesX_, tz = tile / tilesX_;
    const int x0 = tx * kTile, z0 = tz * kTile;
    const int x1 = std::min(x0 + kTile, width_), z1 = std::min(z0 + kTile, depth_);
    // Old labels go first, because the fill takes any label of 0 or more as already visited.
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) local_[static_cast<std::size_t>(z * width_ + x)] = -1;
    // A 16×16 tile holds at most 128 separate pieces, as in a checkerboard, so 16 bits are enough.
    std::int16_t pieces = 0;
    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            const int start = z * width_ + x;
            if (local_[static_cast<std::size_t>(start)] >= 0 || !Traversable(graph, start)) continue;
            const std::int16_t piece = pieces++;
            local_[static_cast<std::size_t>(start)] = piece;
            stack_.clear();
            stack_.push_back(start);
            while (!stack_.empty()) {
                const int i = stack_.back();
                stack_.pop_back();
                const int ix = i % width_, iz = i / width_;
                const int nx[4] = {ix - 1, ix + 1, ix, ix};
                const int nz[4] = {iz, iz, iz - 1, iz + 1};
                for (int k = 0; k < 4; ++k) {
                    // The fill stops at the tile's edge even if the next node is open; Join makes
                    // that connection.
                    if (nx[k] < x0 || nx[k] >= x1 || nz[k] < z0 || nz[k] >= z1) continue;
                    const int j = nz[k] * width_ + nx[k];
                    if (local_[static_cast<std::size_t>(j)] >= 0 || !Traversable(graph, j)) continue;
                    // Labelled when pushed rather than when popped, so no node enters the stack
                    // twice.
                    local_[static_cast<std::size_t>(j)] = piece;
                    stack_.push_back(j);
                }
            }
        }
    }
    tilePieces_[static_cast<std::size_t>(tile)] = pieces;
}

// Piece counts of 2, 1 and 3 give offsets 0, 2 and 3 and a total of 6. All of this is redone at
// each call, since a changed count in one tile shifts the numbers of every later tile.
void AreaMap::Join(const GridGraph&) {
    const int tiles = tilesX_ * tilesZ_;
    int total = 0;
    for (int t = 0; t < tiles; ++t) {
        tileOffset_[static_cast<std::size_t>(t)] = total;
        total += tilePieces_[static_cast<std::size_t>(t)];
    }
    parent_.resize(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) parent_[static_cast<std::size_t>(i)] = i;
    auto global = [&](int nodeIndex) {
        const int l = local_[static_cast<std::size_t>(nodeIndex)];
        if (l < 0) return -1;
        const int x = nodeIndex % width_, z = nodeIndex / width_;
        return tileOffset_[static_cast<std::size_t>((z / kTile) * tilesX_ + x / kTile)] + l;
    };
    // Vertical tile borders, then horizontal ones.
    for (int bx = kTile; bx < width_; bx += kTile)
        for (int z = 0; z < depth_; ++z) {
            // Nodes bx - 1 and bx face each other across the border, for example 15 and 16. They
            // join only if both are traversable.
            const int a = global(z * width_ + bx - 1), b = global(z * width_ + bx);
            if (a >= 0 && b >= 0) Unite(parent_, a, b);
        }
    for (int bz = kTile; bz < depth_; bz += kTile)
        for (int x = 0; x < width_; ++x) {
            const int a = global((bz - 1) * width_ + x), b = global(bz * width_ + x);
            if (a >= 0 && b >= 0) Unite(parent_, a, b);
        }
    // Areas are numbered from 1 in order of their lowest piece: the same graph gives the same numbers.
    pieceArea_.assign(static_cast<std::size_t>(total), 0);
    std::uint32_t next = 0;
    for (int i = 0; i < total; ++i) {
        // A root is the lowest piece of its set, so its area is known before any other member asks
        // for it. If pieces 0 and 2 are joined and 1 is alone, the areas are 1, 2, 1.
        const int r = FindRoot(parent_, i);
        if (r == i) pieceArea_[static_cast<std::size_t>(i)] = ++next;
        else pieceArea_[static_cast<std::size_t>(i)] = pieceArea_[static_cast<std::size_t>(r)];
    }
    areaCount_ = next;
}

void AreaMap::Refresh(const GridGraph& graph) {
    if (!anyDirty_) return;
    if (graph.width() != width_ || graph.depth() != depth_) {
        Build(graph);
        return;
    }
    const int tiles = tilesX_ * tilesZ_;
    for (int t = 0; t < tiles; ++t) {
        if (!tileDirty_[static_cast<std::size_t>(t)]) continue;
        LabelTile(graph, t);
        tileDirty_[static_cast<std::size_t>(t)] = 0;
    }
    anyDirty_ = false;
    // Runs after every dirty tile is relabelled, because the offsets need the final piece counts
    // of all tiles.
    Join(graph);
}

std::uint32_t AreaMap::AreaOf(int nodeIndex) const {
    if (nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= local_.size()) return 0;
    const int l = local_[static_cast<std::size_t>(nodeIndex)];
    if (l < 0) return 0;
    const int x = nodeIndex % width_, z = nodeIndex / width_;
    // With a width of 40, node 100 is x = 20, z = 2, so it lies in tile 1; that tile's offset plus
    // the local piece gives the global piece.
    return pieceArea_[static_cast<std::size_t>(tileOffset_[static_cast<std::size_t>((z / kTile) * tilesX_ + x / kTile)] + l)];
}

}  // namespace engine
