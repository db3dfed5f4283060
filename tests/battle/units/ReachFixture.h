#pragma once
// Battle scenes drawn as text for the reach tests: the battle's two graphs over the drawing, a
// ground collider under it, and one collider per letter, with the battle parts a footprint
// needs. Row i of the text is z = i, column j is x = j, one node a cell.
//   '.' ground   'S' the squad's start   'U' a unit's place   'o' a prop (one per cell)
//   'A'..'Z' buildings (each letter one box over its cells; 'T' the usual target)
//   'a'..'n' walls (each letter one box over its cells)
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleBuilding.h"
#include "battle/units/Health.h"
#include "battle/units/SKVGraphUpdater.h"
#include "battle/units/SKVTags.h"
#include "battle/units/TargetReachabilityCalculator.h"
#include "content/battle/BattleGraphs.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/assets/Layers.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {

class ReachFixture : public BattleFixture {
protected:
    struct Answer {
        int calls = 0;
        bool inReach = false;
        std::string obstacle;  // the obstacle object's name, empty for none
    };

    // Lays the graphs and the colliders of the drawing, scans and lets the footprints be written.
    void Draw(const std::vector<std::string>& rows) {
        rows_ = rows;
        objects_.clear();
        const int depth = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows[0].size());
        auto& ground = engine::GameObject::Create("Ground");
        ground.SetLayer(Layers::GroundNumber);
        auto& floor = ground.AddComponent<engine::BoxCollider>();
        floor.size = {static_cast<float>(width), 1.0f, static_cast<float>(depth)};
        floor.center = {width * 0.5f, -0.5f, depth * 0.5f};
        content::LayBattleGraphs(width, depth, {width * 0.5f, 0.0f, depth * 0.5f});

        std::map<char, std::array<int, 4>> boxes;  // x0, z0, x1, z1
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x) {
                const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
                if (c == 'o') Place(c, x, z, x, z);
                if (!std::isalpha(static_cast<unsigned char>(c)) || c == 'o' || c == 'S' || c == 'U') continue;
                auto [it, fresh] = boxes.try_emplace(c, std::array<int, 4>{x, z, x, z});
                auto& b = it->second;
                b = {std::min(b[0], x), std::min(b[1], z), std::max(b[2], x), std::max(b[3], z)};
            }
        for (const auto& [c, b] : boxes) Place(c, b[0], b[1], b[2], b[3]);
        engine::PathfindingSystem::Instance().Scan();
        Frames(1);
    }

    // The centre of the first cell holding c.
    engine::Vector3 Cell(char c) const {
        for (std::size_t z = 0; z < rows_.size(); ++z)
            if (const auto x = rows_[z].find(c); x != std::string::npos) return {x + 0.5f, 0.0f, z + 0.5f};
        ADD_FAILURE() << "no cell " << c;
        return {};
    }
    engine::GameObject& Object(char c) { return *objects_.at(c); }
    unsigned TagAt(int x, int z, int graph = 1) {
        return engine::PathfindingSystem::Instance().graph(graph)->GetNode(x, z)->Tag();
    }

    // Runs one check and steps until it answers, at most ten frames.
    Answer Check(TargetReachabilityCalculator& calculator, const engine::Vector3& from, const engine::Vector3& to,
                 engine::GameObject* target) {
        auto answer = std::make_shared<Answer>();
        calculator.RunReachabilityCheck(from, to, target, [answer](bool inReach, engine::Ref<engine::GameObject> obstacle) {
            ++answer->calls;
            answer->inReach = inReach;
            answer->obstacle = obstacle ? obstacle->name() : "";
        });
        for (int i = 0; i < 10 && answer->calls == 0; ++i) Frames(1);
        return *answer;
    }

    static TargetReachabilityCalculator Melee(float attackRadius = 1.0f) {
        return {attackRadius, 0.4f, AttackRangeType::Melee, TargetReachabilityCalculator::DefaultTagPenalties(), false, 3585};
    }

private:
    // A box over cells x0..x1, z0..z1, a little inside their edges so the movement grid keeps
    // its neighbours open.
    void Place(char c, int x0, int z0, int x1, int z1) {
        const bool prop = c == 'o';
        const bool wall = !prop && std::islower(static_cast<unsigned char>(c));
        auto& go = engine::GameObject::Create(std::string(1, c));
        go.SetLayer(prop ? Layers::ObstacleNumber : wall ? Layers::WallNumber : Layers::BuildingNumber);
        go.transform().SetPosition({(x0 + x1 + 1) * 0.5f, 0.0f, (z0 + z1 + 1) * 0.5f});
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = {x1 - x0 + 0.9f, 2.0f, z1 - z0 + 0.9f};
        box.center = {0.0f, 1.0f, 0.0f};
        if (!prop) {
            go.AddComponent<Kelmora::Health>().SetPoints(100);
            auto& building = go.AddComponent<BattleBuilding>();
            building.buildingType = wall ? BuildingType::Wall : BuildingType::TownHall;
            building.kind = wall ? EntityClass::DefBuildings : EntityClass::MianBuildings;
        }
        go.AddComponent<SKVGraphUpdater>().appliedTag = static_cast<unsigned>(prop ? SKVTags::Obstacles : wall ? SKVTags::Walls : SKVTags::Buildings);
        if (!prop) objects_[c] = &go;
    }

    std::vector<std::string> rows_;
    std::map<char, engine::GameObject*> objects_;
};

}  // namespace battle_test
