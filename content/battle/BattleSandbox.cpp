#include "content/battle/BattleSandbox.h"

#include "battle/units/Entities.h"
#include "battle/units/VFXPool.h"
#include "content/battle/SandboxStandIns.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/Tags.h"
#include "foundation/config/TitanStorage.h"

namespace content::battle {
namespace {

int LivingUnits(Side side) {
    int living = 0;
    for (const auto& entity : Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit, side))
        if (const auto squad = entity.As<BQInterfaces::ISquad>())
            for (const auto& unit : squad->Units())
                if (const BQInterfaces::IUnit* u = unit.Get(); u && Alive(u->sceneObject().GetComponent<BQInterfaces::IHealth>()))
                    ++living;
    return living;
}

void PlaceBuilding(BuildingType type, int level, const engine::Vector3& at) {
    const auto catalogue = Scriptables::GetScriptable<BuildingsInfo>();
    if (!catalogue) return;
    if (engine::Template building = catalogue->GetTemplate(type, level))
        engine::Instantiate(building, at, engine::Quaternion::identity());
}

void Scenery() {
    auto& ground = engine::GameObject::Create("Ground");
    ground.SetLayer(Layers::GroundNumber);
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(60.0f, 1.0f, 60.0f);
    box.center = engine::Vector3(0.0f, -0.5f, 0.0f);
    auto& plane = engine::GameObject::Create("Model", ground.transform());
    plane.transform().SetLocalScale(engine::Vector3(4.0f, 1.0f, 4.0f));
    auto& renderer = plane.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Plane;
    renderer.sharedMaterial = std::make_shared<engine::Material>("Sand", engine::Color(0.85f, 0.78f, 0.55f));

    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag(Tags::MainCamera);
    camera.transform().SetPosition(engine::Vector3(4.0f, 18.0f, -14.0f));
    camera.transform().LookAt(engine::Vector3(4.0f, 0.0f, 3.0f));
    auto& view = camera.AddComponent<engine::Camera>();
    view.backgroundColor = engine::Color(0.1f, 0.45f, 0.6f);

    auto& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles(engine::Vector3(50.0f, 30.0f, 0.0f));
    sun.AddComponent<engine::Light>();
}

}  // namespace

void BuildBattleSandbox(engine::Scene&) {
    Scenery();
    engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
    engine::GameObject::Create("TitanStorage").AddComponent<TitanStorage>();
    engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
    engine::GameObject::Create("Duel").AddComponent<SandboxDuel>();
}

void SpawnSandboxFight() {
    const engine::Vector3 north = engine::Vector3::forward();
    const engine::Vector3 south = engine::Vector3::back();
    SpawnSandboxSquad(UnitType::Legionary, 0, 3, Side::Friend, {0.0f, 0.0f, -0.7f}, north);
    SpawnSandboxSquad(UnitType::Thrower, 0, 3, Side::Enemy, {0.0f, 0.0f, 0.7f}, south);
    SpawnSandboxSquad(UnitType::FireTitan, 0, 1, Side::Friend, {8.0f, 0.0f, -0.8f}, north);
    PlaceBuilding(BuildingType::Wall, 0, {8.0f, 0.0f, 2.5f});
    PlaceBuilding(BuildingType::TownHall, 0, {8.0f, 0.0f, 6.5f});
}

void SpawnCombatDrill(int perKind) {
    const UnitType rows[] = {UnitType::Legionary, UnitType::BurlySnowman, UnitType::Thrower};
    const float depth[] = {0.7f, 1.9f, 5.0f};
    for (Side side : {Side::Friend, Side::Enemy}) {
        const float sign = side == Side::Friend ? -1.0f : 1.0f;
        const engine::Vector3 facing = side == Side::Friend ? engine::Vector3::forward() : engine::Vector3::back();
        for (int row = 0; row < 3; ++row)
            SpawnSandboxSquad(rows[row], 0, perKind, side, {0.0f, 0.0f, sign * depth[row]}, facing, 1.0f);
    }
}

void SetEveryUnitsHealth(int points) {
    for (const auto& entity : Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit))
        if (const auto squad = entity.As<BQInterfaces::ISquad>())
            for (const auto& unit : squad->Units())
                if (BQInterfaces::IUnit* u = unit.Get())
                    if (auto* health = u->sceneObject().GetComponent<BQInterfaces::IHealth>()) health->SetPoints(points);
}

// Once the registry is awake, so squads and buildings find it.
void SandboxDuel::Start() { SpawnSandboxFight(); }

void SandboxDuel::Update() {
    if (winner_ || !Quenth::Entities::InstanceExists()) return;
    const int friends = LivingUnits(Side::Friend);
    const int enemies = LivingUnits(Side::Enemy);
    const int buildings =
        static_cast<int>(Quenth::Entities::Instance().GetFilteredEntities(EntityType::Building, Side::Enemy).size());
    if (friends == 0)
        winner_ = Side::Enemy;
    else if (enemies == 0 && buildings == 0)
        winner_ = Side::Friend;
    else
        return;
    engine::Debug::Log("[Sandbox] duel winner {0} frame {1} friend {2} enemy {3} buildings-left {4}", EnumName(*winner_),
                       engine::Time::frameCount(), friends, enemies, buildings);
}

}  // namespace content::battle
