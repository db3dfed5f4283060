#pragma once
// A fixed test base for the debug sandbox: a town hall in the middle of a small grid and twelve
// wall pieces around it, then a rescan of the path-finding graphs.
#include <map>
#include <optional>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace GameCore {

class LoadTestEnemyBase : public engine::Component {
public:
    struct WallPos {
        engine::Vector2Int pos;
        float rotation = 0.0f;
    };

    int gridSize = 5;
    float cellSize = 5.0f;
    engine::Template townHallTemplate;
    engine::Template wallTemplate;

    void Start() override;

    engine::Vector3 CellToWorld(const engine::Vector2Int& cell) const;
    // Up to gridSize² random cells; the first untaken one, or none.
    std::optional<engine::Vector2Int> RandomFreeCell() const;

    static const std::vector<WallPos>& Walls();
    const std::vector<bool>& grid() const { return grid_; }

private:
    std::vector<bool> grid_;
};

}  // namespace GameCore
