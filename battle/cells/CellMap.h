#pragma once
// Which unit stands on which 1-unit ground cell, for the small cell path finder. A cell records
// only the first unit placed on it; a unit records its one cell.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "foundation/geometry/VectorExtensions.h"

namespace Kelmora {

using Cell = VectorExtensions::GridPair;

class Map {
public:
    engine::GameObject* GetUnit(Cell cell) const;
    engine::GameObject* GetUnit(const engine::Vector3& point) const { return GetUnit(VectorExtensions::ToTuple(point)); }
    // (0, 0) for a unit never placed.
    Cell GetPos(const engine::GameObject& unit) const;
    bool Holds(Cell cell) const { return GetUnit(cell) != nullptr; }

    void SetUnit(engine::GameObject& unit, Cell cell);
    // At the cell of its current world position.
    void SetUnit(engine::GameObject& unit);
    void RemoveUnit(const engine::GameObject& unit);
    // The edges of the squares (half-size 0.5) around every held cell, drawn blue by a debug
    // view; the engine has no editor view of its own to draw them into.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> Visualize() const;

    std::size_t UnitCount() const { return unitToPos.size(); }

    // The map every mover of the active scene shares: made with the scene's first mover and
    // dropped with the scene, so no cell outlives the units that held it.
    static std::shared_ptr<Map> SceneMap();

private:
    void Unplace(std::uint64_t id);

    std::map<Cell, engine::Ref<engine::GameObject>> posToUnit;
    // Keyed on instance ids, so walking it follows creation order, never addresses.
    std::map<std::uint64_t, Cell> unitToPos;
};

}  // namespace Kelmora
