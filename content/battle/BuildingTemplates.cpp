// The building templates of BuildingsInfo, one per type and level 0..MaxLevel, shared by the
// village and the battle: a box on "Building" (a wall: a thin box along its 5-unit cell edge on
// "Wall") with its collider, then health, the battle building and its parameters, in that order.
// In the village the battle parts stay inert; the village adds its own pick collider on a child.
#include <string>
#include <vector>

#include "battle/units/BattleBuilding.h"
#include "battle/units/Health.h"
#include "content/battle/BattleAgents.h"
#include "content/battle/BattleCatalogue.h"
#include "content/skills/BuildingParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"

namespace content {
namespace {

engine::Vector3 SizeOf(BuildingType type, int level) {
    switch (type) {
        case BuildingType::Wall: return {5.0f, 1.8f, 0.6f};
        case BuildingType::TownHall: return {4.2f, 3.0f + 0.1f * static_cast<float>(level), 4.2f};
        default: return {3.6f, 2.2f + 0.1f * static_cast<float>(level), 3.6f};
    }
}

engine::Color ColourOf(BuildingType type) {
    switch (type) {
        case BuildingType::Wall: return {0.55f, 0.55f, 0.5f};
        case BuildingType::TownHall: return {0.75f, 0.6f, 0.35f};
        case BuildingType::Temple: return {0.85f, 0.8f, 0.7f};
        default: return {0.6f, 0.45f, 0.3f};
    }
}

void BuildBuilding(engine::GameObject& root, BuildingType type, int level) {
    const bool wall = type == BuildingType::Wall;
    root.SetLayer(wall ? Layers::WallNumber : Layers::BuildingNumber);
    const engine::Vector3 size = SizeOf(type, level);
    const engine::Vector3 centre(0.0f, size.y * 0.5f, 0.0f);

    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = centre;
    engine::GameObject& model = engine::GameObject::Create("Model", root.transform());
    model.SetLayer(root.layer());
    model.transform().SetLocalPosition(centre);
    model.transform().SetLocalScale(size);
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Box;
    renderer.sharedMaterial = std::make_shared<engine::Material>(std::string(EnumName(type)), ColourOf(type));

    root.AddComponent<Kelmora::Health>();
    auto& building = root.AddComponent<BattleBuilding>();
    building.buildingType = type;
    building.level = level;
    building.side = Side::Enemy;
    building.kind = wall ? EntityClass::WallGroup : EntityClass::Building;
    root.AddComponent<BuildingParametersSetter>();
    battle::AddFootprint(root, wall);
    skills::AddBuildingParts(root, size, wall);
}

}  // namespace

int BuildingLevels(BuildingType type) {
    // MaxLevel + 1 of each type's "Buildings" row; a data test holds the two together.
    switch (type) {
        case BuildingType::TownHall:
        case BuildingType::Treasury:
        case BuildingType::Workshop: return 10;
        case BuildingType::Shipyard:
        case BuildingType::Barracks:
        case BuildingType::Wall: return 5;
        case BuildingType::Temple: return 3;
    }
    return 0;
}

std::shared_ptr<BuildingsInfo> MakeBuildingsInfo() {
    std::vector<BuildingInfo> list;
    for (BuildingType type : EnumValues<BuildingType>()) {
        BuildingInfo info{type, {}};
        for (int level = 0; level < BuildingLevels(type); ++level)
            info.templates.push_back(engine::Template{std::string(EnumName(type)) + "_" + std::to_string(level),
                                                      [type, level](engine::GameObject& root) { BuildBuilding(root, type, level); }});
        list.push_back(std::move(info));
    }
    return std::make_shared<BuildingsInfo>(std::move(list));
}

}  // namespace content
