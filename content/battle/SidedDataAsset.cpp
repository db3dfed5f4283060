#include "content/battle/BattleCatalogue.h"
#include "foundation/assets/Layers.h"

namespace content {

std::shared_ptr<SidedData> MakeSidedData() {
    auto data = std::make_shared<SidedData>();
    const engine::Color blue{0.2f, 0.45f, 0.95f};
    const engine::Color red{0.9f, 0.2f, 0.15f};
    data->sprite = {Sprite{"HealthBarFriend", blue, "HP"}, Sprite{"HealthBarEnemy", red, "HP"}};
    // Each side hits the other's units; the player's squads also break buildings and walls.
    data->attackMask = {Layers::EnemyUnitsMask | Layers::BuildingMask | Layers::WallMask, Layers::UnitsMask};
    data->unitLayer = {Layers::UnitsNumber, Layers::EnemyUnitsNumber};
    data->unitMaterial = {std::make_shared<engine::Material>("UnitFriend", blue),
                          std::make_shared<engine::Material>("UnitEnemy", red)};
    return data;
}

}  // namespace content
