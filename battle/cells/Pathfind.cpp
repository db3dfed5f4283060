/*
 * Runs a small A* search over ground cells and returns the steps as world points. FindPath
 * prepares the node store, then repeatedly moves the cheapest open node to the closed list and
 * opens or improves its free neighbours through GetNeighbourList. Nodes live in the grid, while
 * the two lists hold only pointers to them, so the grid may be cleared only when both lists are
 * about to be refilled. Occupancy comes from the map on every node lookup.
 */
#include "battle/cells/Pathfind.h"

#include <algorithm>

namespace Kelmora {

Node& PathGrid::GetNode(Cell cell) {
    auto [it, made] = nodes.try_emplace(cell);
    Node& node = it->second;
    if (made) node.position = cell;
    node.cCost = CostOf(cell);
    return node;
}

void PathGrid::Reset() {
    for (auto& [cell, node] : nodes) {
        node.previous = nullptr;
        node.gCost = node.hCost = 0;
        node.cCost = CostOf(cell);
    }
}

void PathGrid::SetNullToUnit(Cell cell) {
    engine::GameObject* unit = map->GetUnit(cell);
    if (!unit) return;
    auto it = nodes.find(map->GetPos(*unit));
    if (it != nodes.end()) it->second.cCost = 0;
}

const std::array<Cell, 8> Pathfind::Near = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

// Looks each neighbour up through the grid, which creates missing nodes and refreshes their
// occupancy. An entry is therefore never null.
std::array<Node*, 8> Pathfind::GetNeighbourList(const Node& node) {
    std::array<Node*, 8> list{};
    for (std::size_t i = 0; i < Near.size(); ++i) list[i] = &grid[VectorExtensions::Add(node.position, Near[i])];
    return list;
}

std::optional<std::vector<engine::Vector3>> Pathfind::FindPath(Cell start, Cell end) {
    if (grid.Count() < NodeCap && grid.HasNode(end))
        grid.Reset();
    else
        grid.Clear();

    Node* startNode = &grid[start];
    Node* endNode = &grid[end];
    open_.assign(1, startNode);
    closed_.clear();
    startNode->hCost = VectorExtensions::Manhattan(start, end);
    const auto contains = [](const std::vector<Node*>& set, const Node* n) {
        return std::find(set.begin(), set.end(), n) != set.end();
    };

    int expansions = 0;
    while (!open_.empty()) {
        // The first lowest in opening order wins a tie.
        auto best = open_.begin();
        for (auto it = open_.begin() + 1; it != open_.end(); ++it)
            if ((*it)->FCost() < (*best)->FCost()) best = it;
        // Copied out of the list first, because the erase below invalidates the iterator but not
        // the node.
        Node* current = *best;

        // Tested when the end is taken from the list, not when it is opened, so a cheaper route
        // found meanwhile still counts.
        if (current == endNode) {
            std::vector<engine::Vector3> path;
            for (Node* n = endNode; n && n != startNode; n = n->previous)
                path.emplace_back(static_cast<float>(n->position.first), 0.0f, static_cast<float>(n->position.second));
            std::reverse(path.begin(), path.end());
            return path;
        }

        open_.erase(best);
        closed_.push_back(current);

        for (Node* neighbour : GetNeighbourList(*current)) {
            // Any nonzero cost blocks a cell. The start is never tested this way, so a unit can
            // search from the cell it occupies itself.
            if (neighbour->cCost != 0 || contains(closed_, neighbour)) continue;
            const int g = current->gCost + VectorExtensions::PathDistance(current->position, neighbour->position) +
                          neighbour->cCost;
            if (!contains(open_, neighbour)) {
                neighbour->previous = current;
                neighbour->gCost = g;
                neighbour->hCost = VectorExtensions::Manhattan(neighbour->position, end);
                open_.push_back(neighbour);
            } else if (g < neighbour->gCost) {
                neighbour->previous = current;
                neighbour->gCost = g;
            }
        }
        // The thirtieth expansion gives up even if it has just opened the end; a success needs the
        // end taken after at most 29.
        if (++expansions >= ExpansionBudget) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Kelmora
