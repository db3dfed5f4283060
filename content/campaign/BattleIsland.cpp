// The battle island: a sand square of 6 × 6 cells of 5 units on the sea, the graphs the battle
// finds its way on, the registry, effect pool and ship store the fight needs, the enemy base
// generator and a camera looking down on the island. Placeholder models carry labels, so a window shows what
// stands where.
#include <string>

#include <fmt/format.h>

#include "army/ShipStorage.h"
#include "battle/units/Entities.h"
#include "battle/units/VFXPool.h"
#include "campaign/EnemyBaseGenerator.h"
#include "content/battle/BattleGraphs.h"
#include "content/campaign/CampaignContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/Tags.h"
#include "foundation/profile/PlayerData.h"

namespace content {
namespace {

// Mission villages keep their village cells (centres -15 to 10), generated bases a centred
// grid (-12.5 to 12.5): the island holds both, with a beach around them.
constexpr float IslandSize = 38.0f;
const engine::Vector3 IslandCentre{-1.25f, 0.0f, -1.25f};
constexpr engine::Color Sea{0.1f, 0.42f, 0.6f, 1.0f};
constexpr engine::Color Sand{0.86f, 0.78f, 0.55f, 1.0f};

// A name over each building, squad and decoration the generator placed (walls speak for
// themselves), as the player would read it: levels counted from 1.
class IslandLabels : public engine::Component {
public:
    engine::Ref<EnemyBaseGenerator> generator;

protected:
    void Awake() override {
        // Added before any start step, so the report of the generator's own start is heard.
        if (generator) generator->OnEnemyBaseGenerated.Add(*this, [this](const auto&) { Label(); });
    }

private:
    void Label() {
        for (const auto& p : generator->Plan().Placements()) {
            std::string text;
            float height = 4.5f;
            switch (p.kind) {
                case EnemyBasePlan::Placement::Kind::Building:
                    text = fmt::format("{} {}", EnumName(p.buildingType()), std::max(p.level, 0) + 1);
                    break;
                case EnemyBasePlan::Placement::Kind::Squad:
                    text = fmt::format("{} {}", EnumName(p.unitType()), p.level + 1);
                    height = 3.0f;
                    break;
                case EnemyBasePlan::Placement::Kind::Prop:
                    text = std::string(EnumName(p.propType()));
                    height = 2.5f;
                    break;
                case EnemyBasePlan::Placement::Kind::Wall: continue;
            }
            auto& label = engine::GameObject::Create("Label " + text, transform());
            label.transform().SetPosition(p.position + engine::Vector3(0.0f, height, 0.0f));
            auto& mesh = label.AddComponent<engine::TextMesh>();
            mesh.text = text;
            mesh.characterSize = 1.0f;
            mesh.anchor = engine::TextAnchor::MiddleCenter;
            mesh.color = engine::Color::white();
        }
    }
};

void Ground() {
    auto& ground = engine::GameObject::Create("Island");
    ground.SetLayer(Layers::GroundNumber);
    ground.transform().SetPosition(IslandCentre);
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(IslandSize, 1.0f, IslandSize);
    box.center = engine::Vector3(0.0f, -0.5f, 0.0f);
    auto& sand = engine::GameObject::Create("Sand", ground.transform());
    sand.transform().SetLocalScale(engine::Vector3(IslandSize / 10.0f, 1.0f, IslandSize / 10.0f));
    auto& renderer = sand.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Plane;
    renderer.sharedMaterial = std::make_shared<engine::Material>("Sand", Sand);
}

void CameraOverTheIsland() {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag(Tags::MainCamera);
    // Above the player's side of the sea, looking across the island to its far edge.
    camera.transform().SetPosition(IslandCentre + engine::Vector3(0.0f, 58.0f, -34.0f));
    camera.transform().LookAt(IslandCentre + engine::Vector3(0.0f, 0.0f, -1.0f));
    auto& view = camera.AddComponent<engine::Camera>();
    view.backgroundColor = Sea;

    auto& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles(engine::Vector3(55.0f, 25.0f, 0.0f));
    sun.AddComponent<engine::Light>();
}

}  // namespace

void BuildBattleIsland() {
    SetUpBattleGraphs();
    Ground();
    CameraOverTheIsland();
    engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
    engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
    auto& ships = engine::GameObject::Create("ShipStorage").AddComponent<ShipStorage>();

    auto& host = engine::GameObject::Create("EnemyBaseGenerator");
    auto& generator = host.AddComponent<EnemyBaseGenerator>();
    generator.gridSize = 6;
    generator.cellSize = 5.0f;
    generator.buildingsInfo = Scriptables::GetScriptable<BuildingsInfo>();
    generator.unitsInfo = Scriptables::GetScriptable<EntitiesInfo>();
    generator.battleProps = Scriptables::GetScriptable<BattleProps>();
    generator.shipStorage = &ships;
    generator.playerData = Scriptables::GetScriptable<PlayerData>();
    // A new player's first battles: one squad of sailors stands between them and the beach.
    generator._countSquadSpawnTutorial = 1;
    generator._unitsToSpawn = {UnitType::Sailor};
    generator._generateOnStart = true;

    // Woken only once it knows the generator, before the generator's own start builds the base.
    auto& labels = engine::GameObject::Create("IslandLabels");
    labels.SetActive(false);
    labels.AddComponent<IslandLabels>().generator = &generator;
    labels.SetActive(true);
}

}  // namespace content
