#pragma once
// Connected areas of a grid graph for one tag mask, kept in tiles: an update relabels only the
// touched tiles and then joins tile pieces across borders, so a reachability test never searches.
// Without corner cutting a diagonal step needs both side nodes, so 4-neighbour connectivity is
// exactly the reachability of the 8-neighbour search.
#include <cstdint>
#include <vector>

namespace engine {

class GridGraph;

class AreaMap {
public:
    static constexpr int kTile = 16;

    explicit AreaMap(std::uint32_t tagMask) : tagMask_(tagMask) {}

    std::uint32_t tagMask() const { return tagMask_; }
    // Labels everything afresh (after a scan or a change of size).
    void Build(const GridGraph& graph);
    // Nodes in [x0,x1]×[z0,z1] may have changed traversability.
    void MarkDirty(int x0, int z0, int x1, int z1);
    bool dirty() const { return anyDirty_; }
    // Relabels the dirty tiles and rejoins the areas; does nothing when clean.
    void Refresh(const GridGraph& graph);
    // 0 when the node is not traversable under the mask.
    std::uint32_t AreaOf(int nodeIndex) const;
    std::uint32_t areaCount() const { return areaCount_; }

private:
    bool Traversable(const GridGraph& graph, int index) const;
    void LabelTile(const GridGraph& graph, int tile);
    void Join(const GridGraph& graph);

    std::uint32_t tagMask_;
    int width_ = 0;
    int depth_ = 0;
    int tilesX_ = 0;
    int tilesZ_ = 0;
    std::vector<std::int16_t> local_;      // piece of its tile per node, -1 when not traversable
    std::vector<int> tilePieces_;          // pieces per tile
    std::vector<int> tileOffset_;          // first global piece of each tile
    std::vector<std::uint32_t> pieceArea_;  // area per global piece
    std::vector<std::uint8_t> tileDirty_;
    std::vector<int> parent_;  // union-find scratch
    std::vector<int> stack_;
    bool anyDirty_ = false;
    std::uint32_t areaCount_ = 0;
};

}  // namespace engine
