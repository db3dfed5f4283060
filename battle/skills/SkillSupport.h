#pragma once
// What the skill components share: the run's skill records, a warning given once per run and
// reason, the island's border (the first grid graph's extent in world units), the side a unit
// fights on and the component behind a battle interface.
#include <optional>
#include <string>

#include "battle/units/BQInterfaces.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/config/Skills.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace SkillSupport {

const Skills& Records();

// Logs `message` as a warning the first time `key` is named while the current tables are loaded.
void WarnOnce(const std::string& key, const std::string& message);

// Half the width and depth of graph 0 in nodes, read as world units; none without a graph.
std::optional<engine::Vector2> GridHalfExtents();
// x and z kept within the graph's half extents (unchanged without a graph).
engine::Vector3 ClampToGrid(engine::Vector3 point);

// The side of the unit's squad; a unit whose squad is gone is told by its layer.
Side SideOf(const engine::GameObject& unitObject);
Side Opposite(Side side);

// The engine component implementing an interface of an object, or none.
template <class I>
engine::Component* ComponentOf(I* implementer) {
    return dynamic_cast<engine::Component*>(implementer);
}

}  // namespace SkillSupport
