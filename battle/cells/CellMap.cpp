/*
 * Records which cell each unit stands in, and which unit holds each cell, in two maps that are
 * changed together. SetUnit and RemoveUnit both go through Unplace, so a unit has one cell at
 * most.
 */
#include "battle/cells/CellMap.h"

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Kelmora {

// A holder that has been destroyed reads as null, like an empty cell.
engine::GameObject* Map::GetUnit(Cell cell) const {
    auto it = posToUnit.find(cell);
    return it == posToUnit.end() ? nullptr : it->second.Get();
}

// An unknown unit gives cell (0, 0), which is also a real cell, so the result does not show
// whether the unit is on the map.
Cell Map::GetPos(const engine::GameObject& unit) const {
    auto it = unitToPos.find(unit.GetInstanceID());
    return it == unitToPos.end() ? Cell{0, 0} : it->second;
}

void Map::Unplace(std::uint64_t id) {
    auto it = unitToPos.find(id);
    if (it == unitToPos.end()) return;
    auto held = posToUnit.find(it->second);
    // Only the cell's own record goes: another unit may hold the cell it shared.
    if (held != posToUnit.end() && (!held->second || held->second->GetInstanceID() == id)) posToUnit.erase(held);
    unitToPos.erase(it);
}

// The first live unit keeps a shared cell: if B enters A's cell, GetUnit still gives A, while
// GetPos gives that cell for both.
void Map::SetUnit(engine::GameObject& unit, Cell cell) {
    Unplace(unit.GetInstanceID());
    unitToPos[unit.GetInstanceID()] = cell;
    auto held = posToUnit.find(cell);
    if (held == posToUnit.end() || !held->second) posToUnit[cell] = engine::Ref<engine::GameObject>(&unit);
}

void Map::SetUnit(engine::GameObject& unit) { SetUnit(unit, VectorExtensions::ToTuple(unit.transform().position())); }

void Map::RemoveUnit(const engine::GameObject& unit) { Unplace(unit.GetInstanceID()); }

// Outlines each held cell with four lines at height 0; cell (2, 3) spans x 1.5 to 2.5 and z 2.5 to
// 3.5.
std::vector<std::pair<engine::Vector3, engine::Vector3>> Map::Visualize() const {
    std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
    for (const auto& [cell, unit] : posToUnit) {
        if (!unit) continue;
        const float x = static_cast<float>(cell.first), z = static_cast<float>(cell.second);
        const engine::Vector3 a(x - 0.5f, 0, z - 0.5f), b(x + 0.5f, 0, z - 0.5f), c(x + 0.5f, 0, z + 0.5f),
            d(x - 0.5f, 0, z + 0.5f);
        lines.insert(lines.end(), {{a, b}, {b, c}, {c, d}, {d, a}});
    }
    return lines;
}

namespace {

// Lives on a hidden object of the active scene, so the map goes with the scene.
class SceneCellMap : public engine::Component {
public:
    std::shared_ptr<Map> map = std::make_shared<Map>();
};

engine::Ref<SceneCellMap> current;

}  // namespace

std::shared_ptr<Map> Map::SceneMap() {
    // The reference turns empty when its holder is destroyed, so the next call starts a fresh map.
    if (!current) {
        engine::GameObject& holder = engine::GameObject::Create("CellMap");
        current = &holder.AddComponent<SceneCellMap>();
    }
    return current->map;
}

}  // namespace Kelmora
