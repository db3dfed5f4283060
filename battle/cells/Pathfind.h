#pragma once
// An eight-neighbour A* over 1-unit cells with a hard budget of 30 expansions, small enough to
// run at every physics step. Occupied cells are never entered, so an occupied end fails.
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle/cells/CellMap.h"
#include "engine/math/Vector3.h"

namespace Kelmora {

struct Node {
    static constexpr int OccupiedCost = 100;

    Node* previous = nullptr;
    Cell position{0, 0};
    int gCost = 0;
    int hCost = 0;
    int cCost = 0;

    int FCost() const { return gCost + hCost; }
};

struct CellHash {
    std::size_t operator()(const Cell& c) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(c.first)) * 0x9E3779B1u ^
               static_cast<std::uint32_t>(c.second);
    }
};

// Nodes made on demand, kept between searches. Every lookup reads the cell's occupancy anew,
// so a cell a unit has left is free again.
class PathGrid {
public:
    explicit PathGrid(const Map& map) : map(&map) {}

    Node& operator[](Cell cell) { return GetNode(cell); }
    Node& operator[](const engine::Vector3& point) { return GetNode(point); }
    Node& GetNode(Cell cell);
    Node& GetNode(const engine::Vector3& point) { return GetNode(VectorExtensions::ToTuple(point)); }
    bool HasNode(Cell cell) const { return nodes.count(cell) != 0; }
    bool HasNode(const engine::Vector3& point) const { return HasNode(VectorExtensions::ToTuple(point)); }
    std::size_t Count() const { return nodes.size(); }
    void Clear() { nodes.clear(); }
    // Forgets the last search and re-reads occupancy, keeping the nodes.
    void Reset();
    // Frees the node of the cell recorded for the unit standing on `cell`.
    void SetNullToUnit(Cell cell);

private:
    int CostOf(Cell cell) const { return map->Holds(cell) ? Node::OccupiedCost : 0; }

    // unordered_map never moves its elements, so `previous` links stay valid as it grows.
    std::unordered_map<Cell, Node, CellHash> nodes;
    const Map* map;
};

class Pathfind {
public:
    static constexpr int ExpansionBudget = 30;
    // A store this large is cleared before the next search rather than reused.
    static constexpr std::size_t NodeCap = 100;
    static const std::array<Cell, 8> Near;

    explicit Pathfind(const Map& map) : grid(map) {}

    // World points (x, 0, z) from the first step to the end; none when the end cannot be
    // reached within the budget. Start == end gives an empty path.
    std::optional<std::vector<engine::Vector3>> FindPath(Cell start, Cell end);
    std::array<Node*, 8> GetNeighbourList(const Node& node);

    PathGrid grid;

private:
    // Reused between searches so a step allocates nothing once warm.
    std::vector<Node*> open_;
    std::vector<Node*> closed_;
};

}  // namespace Kelmora
