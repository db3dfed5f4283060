/*
 * Gives a building a flat ground plate, unless it is a wall, and a health bar above its top, both
 * measured from the building's size.
 */
#include "content/skills/BuildingParts.h"

#include "battle/flow/SubstrateBuildings.h"
#include "content/skills/HealthBars.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace content::skills {

void AddBuildingParts(engine::GameObject& root, const engine::Vector3& size, bool wall) {
    if (!wall) {
        engine::GameObject& plate = engine::GameObject::Create("Substrate", root.transform());
        plate.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
        // The plate reaches 0.4 beyond the building on each side, so a width of 3 gives 3.8.
        // Raised by half its thickness, it lies on the ground.
        plate.transform().SetLocalScale({size.x + 0.8f, 0.04f, size.z + 0.8f});
        auto& renderer = plate.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::PrimitiveMesh::Box;
        renderer.sharedMaterial = std::make_shared<engine::Material>("Substrate", engine::Color(0.45f, 0.4f, 0.33f));
        root.AddComponent<SubstrateBuildings>().substrate = &plate;
    }
    AddHealthBar(root, size.y + 0.6f);
}

}  // namespace content::skills
