/*
 * Builds test scenes with fights that run by themselves and report their result. Each scene
 * builder lays the common ground first and then adds one or both fight components, whose Start
 * spawns the units. SandboxDuel keeps the squads and buildings it spawned and counts the survivors
 * in every Update until a winner is set. The drill functions work without a referee: one spawns
 * rows of units, the other sets health through the Entities registry.
 */
#include "content/battle/BattleSandbox.h"

#include "battle/units/BattleBuilding.h"
#include "battle/units/Entities.h"
#include "battle/units/VFXPool.h"
#include "content/battle/BattleGraphs.h"
#include "content/battle/BattlePlacement.h"
#include "content/battle/SandboxAssault.h"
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

// A unit reference may have become null since the squad was made, so it is tested before its
// health is looked up.
int LivingUnits(const std::vector<std::shared_ptr<Kelmora::SquadCommander>>& squads) {
    int living = 0;
    for (const auto& squad : squads)
        for (const auto& unit : squad->Units())
            if (const BQInterfaces::IUnit* u = unit.Get(); u && Alive(u->sceneObject().GetComponent<BQInterfaces::IHealth>())) ++living;
    return living;
}

void Scenery() {
    auto& ground = engine::GameObject::Create("Ground");
    // The graphs find walkable height through the ground layer. The collider reaches 30 units each
    // way from the origin, slightly less than the grid, so nodes beyond its edge have no ground
    // and become unwalkable.
    ground.SetLayer(Layers::GroundNumber);
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(60.0f, 1.0f, 60.0f);
    // Half the box height below zero, which puts the walking surface at y = 0.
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

void BuildSandboxGround() {
    SetUpBattleGraphs();
    Scenery();
    // The registry, titan storage and effect pool are created here, ahead of the fight components
    // that callers add afterwards.
    engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
    engine::GameObject::Create("TitanStorage").AddComponent<TitanStorage>();
    engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
}

// Both fights share one registry, but each judges its outcome from its own lists, so neither waits
// for the other.
void BuildBattleSandbox(engine::Scene&) {
    BuildSandboxGround();
    engine::GameObject::Create("Duel").AddComponent<SandboxDuel>();
    engine::GameObject::Create("Assault").AddComponent<SandboxAssault>();
}

void BuildSandboxDuel(engine::Scene&) {
    BuildSandboxGround();
    engine::GameObject::Create("Duel").AddComponent<SandboxDuel>();
}

void BuildSandboxAssault(engine::Scene&) {
    BuildSandboxGround();
    engine::GameObject::Create("Assault").AddComponent<SandboxAssault>();
}

void SandboxDuel::SpawnFight() {
    const engine::Vector3 north = engine::Vector3::forward();
    const engine::Vector3 south = engine::Vector3::back();
    // Squads that could not be spawned are left out, so LivingUnits can use every list entry
    // without a null test.
    for (auto squad : {SpawnSquad(UnitType::Legionary, 0, 3, Side::Friend, {0.0f, 0.0f, -0.7f}, north),
                       SpawnSquad(UnitType::FireTitan, 0, 1, Side::Friend, {8.0f, 0.0f, -0.8f}, north)})
        if (squad) friends_.push_back(squad);
    if (auto squad = SpawnSquad(UnitType::Thrower, 0, 3, Side::Enemy, {0.0f, 0.0f, 0.7f}, south)) enemies_.push_back(squad);
    // The town hall sits in a pocket of rocks whose only way in is through the wall, so the
    // titan has to crush the wall first.
    for (auto* building : {PlaceBuilding(BuildingType::Wall, 0, {8.0f, 0.0f, 3.0f}), PlaceBuilding(BuildingType::TownHall, 0, {8.0f, 0.0f, 6.5f})})
        if (building) buildings_.emplace_back(building);
    // The side rocks run from z = 2.6 to 10.4, with inner faces at x = 5.4 and 10.6. The wall is 5
    // units long and spans x = 5.5 to 10.5, leaving only 0.1 at either end. Moving a rock or the
    // wall can open a way round it.
    PlaceRock({5.0f, 0.0f, 6.5f}, {0.8f, 0.0f, 7.8f});
    PlaceRock({11.0f, 0.0f, 6.5f}, {0.8f, 0.0f, 7.8f});
    // Closes the back from x = 4.6 to 11.4, flush with the outer faces of both side rocks.
    PlaceRock({8.0f, 0.0f, 10.0f}, {6.8f, 0.0f, 0.8f});
}

// Spawns 6 × perKind units: ten per kind makes 60, each row spanning x = -4.5 to 4.5. The front
// rows stand 1.4 units apart.
void SpawnCombatDrill(int perKind) {
    const UnitType rows[] = {UnitType::Legionary, UnitType::BurlySnowman, UnitType::Thrower};
    const float depth[] = {0.7f, 1.9f, 5.0f};
    for (Side side : {Side::Friend, Side::Enemy}) {
        // Mirrors the row depths: friends stand at negative z looking forward, enemies at positive
        // z looking back.
        const float sign = side == Side::Friend ? -1.0f : 1.0f;
        const engine::Vector3 facing = side == Side::Friend ? engine::Vector3::forward() : engine::Vector3::back();
        for (int row = 0; row < 3; ++row)
            SpawnSquad(rows[row], 0, perKind, side, {0.0f, 0.0f, sign * depth[row]}, facing, 1.0f);
    }
}

// The registry lists squads, not single units, so each entry is cast to a squad and its units are
// walked. Units without a health component are passed over.
void SetEveryUnitsHealth(int points) {
    for (const auto& entity : Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit))
        if (const auto squad = entity.As<BQInterfaces::ISquad>())
            for (const auto& unit : squad->Units())
                if (BQInterfaces::IUnit* u = unit.Get())
                    if (auto* health = u->sceneObject().GetComponent<BQInterfaces::IHealth>()) health->SetPoints(points);
}

// Once the registry is awake, so squads and buildings find it.
void SandboxDuel::Start() { SpawnFight(); }

void SandboxDuel::Update() {
    // Once set, the winner is final and the result is logged a single time. The registry test
    // covers frames in which it does not exist.
    if (winner_ || !Quenth::Entities::InstanceExists()) return;
    const int friends = LivingUnits(friends_);
    const int enemies = LivingUnits(enemies_);
    int buildings = 0;
    // A building counts while its object exists and its BattleBuilding is still registered; the
    // bool adds 0 or 1.
    for (const auto& b : buildings_)
        if (auto* building = b ? b->GetComponent<BattleBuilding>() : nullptr) buildings += Quenth::Entities::Instance().IsRegistered(*building);
    // Friends are tested first, so if both sides are wiped out by the same frame the enemy wins.
    // Killing all enemy units is not enough while the wall or the town hall stands.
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
