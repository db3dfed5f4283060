#pragma once
// How a squad stands in 3D wherever it is shown (the shelves, the portraits): a copy of the
// pedestal in the unit's rarity colour with its level and element sign, and the unit's village
// models in formation on it; a titan stands alone, without pedestal.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"
#include "foundation/army/UnitAndLevel.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SquadModels {

// The pedestal's child 0 mesh takes the rarity colour under this name.
inline constexpr const char* PedestalColorProperty = "Pick_Color";

// The squad size's formation; throws std::out_of_range for a size that has none.
std::vector<engine::Vector3> Formation(const UnitAndLevel& squad);

// Builds the squad at `position` without rotation, under `parent` when one is given. The
// formation is taken first, so a size without one throws before anything is built.
engine::GameObject& Build(const UnitAndLevel& squad, const engine::Template& pedestal, const engine::Vector3& position,
                          engine::Transform* parent = nullptr);

// Child 0's material colour, child 2's level text and child 3's element sign.
void DressPedestal(engine::GameObject& pedestal, const UnitAndLevel& squad);

void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace SquadModels
