#pragma once
// The looks of the village: the village's parts of every building template (its pick collider
// on "VillageBuildings", a label, the production component of the Treasury and the Workshop),
// the unit, prop and ship models, the selection arrows and the grid shown under the member menu.
// No art ships: each model is a coloured placeholder mesh with a label of what it stands for.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/PropType.h"
#include "foundation/enums/UnitType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::village {

// The same templates, each followed by the village's parts.
std::shared_ptr<BuildingsInfo> WithVillageParts(const BuildingsInfo& shared);
void AddVillageParts(engine::GameObject& root, BuildingType type, int level);

engine::Template UnitModel(UnitType type);
engine::Template PropModel(PropType type);
engine::Template ShipModel(int level);
engine::Template BuildingArrows();
engine::Template WallArrows();
// Thin lines on the ground along every cell edge of the player's grid.
engine::GameObject& BuildingGrid(engine::Transform* parent = nullptr);

// A placeholder mesh under `parent`; materials are shared by name.
engine::GameObject& Mesh(const char* name, engine::Transform& parent, engine::PrimitiveMesh mesh, const engine::Vector3& localPosition,
                         const engine::Vector3& localScale, const engine::Color& colour);
// A label in the world that always faces the main camera.
engine::GameObject& Label(engine::Transform& parent, const std::string& text, float height, const engine::Color& colour);

}  // namespace content::village
