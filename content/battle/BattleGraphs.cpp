#include "content/battle/BattleGraphs.h"

#include "battle/units/SKVTags.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"

namespace content {
namespace {

// Scans in the scene's first frame step, once what the start steps spawned is in place too (its
// footprints are written again after the scan).
class ScanGraphsOnceStarted : public engine::Component {
public:
    void Update() override {
        if (auto* system = engine::PathfindingSystem::active()) system->Scan();
        SetEnabled(false);
    }
};

void Lay(engine::GridGraph& g, int width, int depth, const engine::Vector3& center) {
    g.SetDimensions(width, depth, 1.0f);
    g.center = center;
    g.collision.heightCheck = true;
    g.collision.heightMask = Layers::GroundMask;
    g.collision.unwalkableWhenNoGround = true;
    g.collision.fromHeight = 50.0f;
}

}  // namespace

void LayBattleGraphs(int width, int depth, const engine::Vector3& center) {
    auto& system = engine::PathfindingSystem::Instance();
    system.ClearGraphs();
    engine::GridGraph& main = system.AddGridGraph("Main");
    Lay(main, width, depth, center);
    main.collision.collisionCheck = true;
    main.collision.mask = Layers::BuildingMask | Layers::WallMask | Layers::ObstacleMask;
    main.collision.diameter = 1.0f;
    main.collision.height = 2.0f;
    main.erosionIterations = 3;
    main.erosionUseTags = true;
    main.erosionFirstTag = SKVTags::Errosion1;

    engine::GridGraph& tags = system.AddGridGraph("Tags");
    Lay(tags, width, depth, center);
    tags.collision.collisionCheck = false;  // footprints come from the buildings themselves

    // Hundreds of agents ask for paths in the same frames; answer them over a few frames rather
    // than stall one.
    system.maxPathsPerFrame = 48;
    system.maxNodesPerFrame = 12000;
}

void SetUpBattleGraphs() {
    // Node centres on whole units, so the cell edges that walls stand on (multiples of 5 units)
    // run through a row of nodes and a thin wall's footprint is one node wide.
    LayBattleGraphs(kBattleGraphSize, kBattleGraphSize, {0.5f, 0.0f, 0.5f});
    engine::GameObject::Create("Battle Graphs").AddComponent<ScanGraphsOnceStarted>();
}

}  // namespace content
