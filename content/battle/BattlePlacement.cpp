/*
 * Puts buildings and squads into the running scene from the catalogues held by Scriptables. Both
 * placing functions return null when the catalogue or the entry is absent, so callers test the
 * result before storing it. SpawnSquad sets up each unit first and then hands the whole list to
 * one SquadCommander.
 */
#include "content/battle/BattlePlacement.h"

#include "battle/units/IHealth.h"
#include "engine/math/Quaternion.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Scriptables.h"

namespace content::battle {

// A null health counts as dead, so the result of a failed GetComponent can be passed straight in.
bool Alive(const BQInterfaces::IHealth* health) { return health && health->Points() > 0; }

engine::GameObject* PlaceBuilding(BuildingType type, int level, const engine::Vector3& at, float yaw) {
    const auto catalogue = Scriptables::GetScriptable<BuildingsInfo>();
    if (!catalogue) return nullptr;
    engine::Template building = catalogue->GetTemplate(type, level);
    if (!building) return nullptr;
    return &engine::Instantiate(building, at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

std::shared_ptr<Kelmora::SquadCommander> SpawnSquad(UnitType type, int level, int count, Side side, const engine::Vector3& centre,
                                                    const engine::Vector3& facing, float spacing) {
    const auto catalogue = Scriptables::GetScriptable<EntitiesInfo>();
    const auto info = catalogue ? catalogue->GetUnitInfo(type) : std::nullopt;
    if (!info) return nullptr;
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(facing);
    const engine::Vector3 across = rotation * engine::Vector3::right();
    auto objects = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    for (int i = 0; i < count; ++i) {
        // Centres the row: three units at 0.9 stand at -0.9, 0 and 0.9, four at -1.35, -0.45, 0.45
        // and 1.35.
        const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        engine::GameObject& object = engine::Instantiate(info->Template(), centre + across * offset, rotation);
        // Type and level are set before the commander is created over these objects.
        if (auto* unit = object.GetComponent<BQInterfaces::IUnit>()) {
            unit->SetUnitType(type);
            unit->SetLevel(level);
        }
        if (auto* agent = object.GetComponent<engine::AIPath>()) agent->constrainInsideGraph = true;
        objects->emplace_back(&object);
    }
    return Kelmora::SquadCommander::Create(objects, side, type, true, true);
}

}  // namespace content::battle
