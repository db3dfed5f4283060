#pragma once
// What the building templates carry for the battle's scenery: a ground plate that outlasts the
// building and a health bar above the roof.
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace content::skills {

// Called once by each building template, after its statistics; `size` is the building's box.
void AddBuildingParts(engine::GameObject& root, const engine::Vector3& size, bool wall);

}  // namespace content::skills
