/*
 * Lays out a fixed base when the component starts: Start sizes the grid, places the hall and the
 * walls through CellToWorld, and ends with the path-finding scan. RandomFreeCell reads the grid
 * that Start fills, so it needs Start to have run first.
 */
#include "tools/debug/LoadTestEnemyBase.h"

#include "engine/core/Random.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/scene/World.h"

namespace GameCore {

const std::vector<LoadTestEnemyBase::WallPos>& LoadTestEnemyBase::Walls() {
    static const std::vector<WallPos> walls = {
        {{1, 2}, 90}, {{1, 1}, 90}, {{1, 1}, 0}, {{2, 1}, 0}, {{1, 3}, 90}, {{1, 3}, 0},
        {{2, 3}, 0},  {{3, 3}, 0},  {{3, 3}, 90}, {{3, 2}, 90}, {{3, 1}, 0}, {{3, 1}, 90},
    };
    return walls;
}

engine::Vector3 LoadTestEnemyBase::CellToWorld(const engine::Vector2Int& cell) const {
    // Centres the grid on the world's origin: with gridSize 5 the shift is -2, so cell (2, 2)
    // lands at 0 and, with cellSize 5, cell (1, 1) at -5 on both axes.
    const float shift = (1.0f - static_cast<float>(gridSize)) / 2.0f;
    return engine::Vector3(cellSize * (static_cast<float>(cell.x) + shift), 0.0f, cellSize * (static_cast<float>(cell.y) + shift));
}

void LoadTestEnemyBase::Start() {
    grid_.assign(static_cast<std::size_t>(gridSize > 0 ? gridSize * gridSize : 0), false);
    const engine::Vector2Int hall(2, 2);
    if (townHallTemplate) engine::Instantiate(townHallTemplate, CellToWorld(hall), engine::Quaternion::identity());
    if (hall.x < gridSize && hall.y < gridSize) grid_[static_cast<std::size_t>(hall.x * gridSize + hall.y)] = true;
    if (wallTemplate)
        for (const WallPos& w : Walls())
            engine::Instantiate(wallTemplate, CellToWorld(w.pos), engine::Quaternion::Euler(0.0f, w.rotation, 0.0f));
    engine::PathfindingSystem::Instance().Scan();
}

std::optional<engine::Vector2Int> LoadTestEnemyBase::RandomFreeCell() const {
    // Draws may repeat a cell, so the result can be none while free cells remain.
    for (int i = 0; i < gridSize * gridSize; ++i) {
        const engine::Vector2Int cell(engine::Random::Range(0, gridSize), engine::Random::Range(0, gridSize));
        if (!grid_[static_cast<std::size_t>(cell.x * gridSize + cell.y)]) return cell;
    }
    return std::nullopt;
}

}  // namespace GameCore
