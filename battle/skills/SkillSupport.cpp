/*
 * Answers the skill components' shared questions from the loaded configuration, the active
 * pathfinding graph and a unit's squad. Each answer is looked up anew on every call; the one thing
 * kept between calls is the set of warnings already given.
 */
#include "battle/skills/SkillSupport.h"

#include <set>
#include <utility>

#include "battle/units/SidedData.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"

namespace SkillSupport {

const Skills& Records() { return Configs::Instance().Skills(); }

void WarnOnce(const std::string& key, const std::string& message) {
    // The table generation is part of the entry, so the same key can warn again after a reload.
    static std::set<std::pair<std::uint64_t, std::string>> given;
    if (given.emplace(Configs::Instance().Generation(), key).second) engine::Debug::LogWarning(message);
}

std::optional<engine::Vector2> GridHalfExtents() {
    engine::PathfindingSystem* system = engine::PathfindingSystem::active();
    engine::GridGraph* graph = system ? system->graph(0) : nullptr;
    if (!graph) return std::nullopt;
    // The result's y holds the depth, which ClampToGrid applies to z. A graph 100 nodes wide gives
    // 50, so x is kept from -50 to 50 around the world origin.
    return engine::Vector2(graph->width() * 0.5f, graph->depth() * 0.5f);
}

engine::Vector3 ClampToGrid(engine::Vector3 point) {
    if (const auto half = GridHalfExtents()) {
        point.x = std::clamp(point.x, -half->x, half->x);
        point.z = std::clamp(point.z, -half->y, half->y);
    }
    return point;
}

Side Opposite(Side side) { return side == Side::Enemy ? Side::Friend : Side::Enemy; }

// Tries the squad, then the layer; a unit that neither marks as an enemy counts as a friend.
Side SideOf(const engine::GameObject& unitObject) {
    if (const auto* unit = unitObject.GetComponent<BQInterfaces::IUnit>())
        if (const auto squad = unit->Squad()) return squad->GetSide();
    if (auto sided = Scriptables::Has<SidedData>() ? Scriptables::GetScriptable<SidedData>() : nullptr; sided && unitObject.layer() == sided->unitLayer[Side::Enemy])
        return Side::Enemy;
    return Side::Friend;
}

}  // namespace SkillSupport
