// Scans and physics updates against the engine's physics: real colliders block nodes and the
// ground sets their height.
#include <gtest/gtest.h>

#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

constexpr int kGroundLayer = 9;
constexpr int kObstacleLayer = 8;

GameObject& Box(const char* name, int layer, const Vector3& at, const Vector3& size) {
    auto& go = GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().size = size;
    return go;
}

using PhysicsScanTest = atoll_test::RuntimeFixture;

}  // namespace

TEST_F(PhysicsScanTest, BlocksNodesUnderCollidersAndFollowsTheGround) {
    Box("ground", kGroundLayer, {0.0f, -0.5f + 0.25f, 0.0f}, {10.0f, 1.0f, 10.0f});  // top at y = 0.25
    GameObject& rock = Box("rock", kObstacleLayer, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f});  // covers x, z in [0, 2]
    auto& system = PathfindingSystem::Instance();
    GridGraph& g = system.AddGridGraph("Main");
    g.SetDimensions(8, 8, 1.0f);
    g.collision.mask = 1 << kObstacleLayer;
    g.collision.diameter = 0.9f;
    g.collision.heightCheck = true;
    g.collision.heightMask = 1 << kGroundLayer;
    system.Scan();
    // Node (x, z) is centred at (x − 3.5, z − 3.5).
    EXPECT_FALSE(g.GetNode(4, 4)->Walkable());  // (0.5, 0.5)
    EXPECT_FALSE(g.GetNode(5, 5)->Walkable());  // (1.5, 1.5)
    EXPECT_TRUE(g.GetNode(3, 4)->Walkable());   // (−0.5, 0.5): beside the rock
    EXPECT_TRUE(g.GetNode(6, 6)->Walkable());
    EXPECT_NEAR(g.GetNode(0, 0)->position.y, 0.25f, 1e-4f);

    DestroyImmediate(rock);
    GraphUpdateObject cleared(Bounds({1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}));
    system.UpdateGraphs(cleared);
    system.FlushGraphUpdates();
    EXPECT_TRUE(g.GetNode(4, 4)->Walkable());
    EXPECT_TRUE(g.GetNode(5, 5)->Walkable());
}
