#pragma once
// One cell of a grid graph: its world position, walkability, tag (0-31), penalty and connected
// area. Change nodes only inside work items or graph updates, where the graphs may change.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class GridGraph;

class GraphNode {
public:
    Vector3 position;

    bool Walkable() const { return walkable_; }
    unsigned Tag() const { return tag_; }
    unsigned Penalty() const { return penalty_; }
    void SetWalkable(bool walkable);
    // Tags above 31 are refused (the tag keeps its value).
    void SetTag(unsigned tag);
    void SetPenalty(unsigned penalty);

    // Connected area among walkable nodes (any tag); 0 for an unwalkable node. Two nodes of one
    // graph with the same area are joined by a path of walkable nodes.
    unsigned Area() const;
    int NodeIndex() const { return index_; }
    int XCoordinateInGrid() const { return x_; }
    int ZCoordinateInGrid() const { return z_; }
    int GraphIndex() const;
    GridGraph& graph() const { return *graph_; }

private:
    friend class GridGraph;
    GridGraph* graph_ = nullptr;
    int index_ = 0;
    int x_ = 0;
    int z_ = 0;
    std::uint32_t penalty_ = 0;
    std::uint8_t tag_ = 0;
    bool walkable_ = true;
    bool eroded_ = false;  // walkability or tag set by erosion, redone on re-erosion
};

}  // namespace engine
