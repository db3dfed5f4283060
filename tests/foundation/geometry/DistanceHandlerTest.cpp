/*
 * Checks a tracker that measures the gap between a handler object and a target and raises events
 * as that gap crosses a radius. The first test drives it by hand: it moves the handler, calls
 * Check and compares the collected event names in order. The second measures to a box face, then
 * destroys the target and expects silence. Events come only from calls to Check here, since no
 * frames are run. A last small test covers the two-float vector wrapper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "foundation/geometry/CustomVector2.h"
#include "foundation/geometry/DistanceHandler.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {
class DistanceHandlerTest : public atoll_test::RuntimeFixture {};
}  // namespace

TEST_F(DistanceHandlerTest, CrossingTheRadiusRaisesEnterStayAndExit) {
    auto& handler = GameObject::Create("handler");
    handler.AddComponent<engine::CapsuleCollider>().radius = 0.5f;
    auto& target = GameObject::Create("target");
    target.AddComponent<engine::CapsuleCollider>().radius = 0.5f;
    target.transform().SetPosition(Vector3(10, 0, 0));

    DistanceHandler tracker(3.0f, handler);
    tracker.SetTarget(&target);
    std::vector<std::string> seen;
    tracker.OnEnter.Add([&] { seen.push_back("enter"); });
    tracker.OnStay.Add([&] { seen.push_back("stay"); });
    tracker.OnExit.Add([&] { seen.push_back("exit"); });

    // Sizes count: 10 apart is 9 between the surfaces.
    EXPECT_FLOAT_EQ(tracker.Distance(), 9.0f);
    tracker.Check();  // from a fresh 0: "exit" once, as the previous distance starts inside
    handler.transform().SetPosition(Vector3(7, 0, 0));
    tracker.Check();  // 2 between the surfaces: entered
    tracker.Check();
    handler.transform().SetPosition(Vector3(0, 0, 0));
    tracker.Check();
    // The gaps at the four checks are 9, 2, 2 and 9 against a radius of 3. The entering check
    // raises "enter" and "stay" together, while the leaving one raises "exit" alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"exit", "enter", "stay", "stay", "exit"}));
}

TEST_F(DistanceHandlerTest, BoxTargetsMeasureToTheirSurfaceAndAbsentObjectsDoNothing) {
    auto& handler = GameObject::Create("handler");
    auto& wall = GameObject::Create("wall");
    wall.AddComponent<engine::BoxCollider>().size = Vector3(4, 2, 4);
    engine::Physics::SyncTransforms();
    // The handler is set afterwards and has no collider, so nothing is taken off for it: 5 - 2 =
    // 3.
    DistanceHandler tracker(1.0f, 0.0f);
    tracker.SetHandler(&handler);
    tracker.SetTarget(&wall);
    handler.transform().SetPosition(Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(tracker.Distance(), 3.0f);  // to the face at x = 2
    // The box now spans x = 1 to 5 and the handler sits at 5, on its face. No SyncTransforms
    // follows the move, so Distance has to take account of it.
    wall.transform().SetPosition(Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(tracker.Distance(), 0.0f);  // the box follows its object

    int raised = 0;
    tracker.OnStay.Add([&] { ++raised; });
    // The last gap was 0, inside the radius, so a tracker still using the old target would raise
    // "stay".
    engine::DestroyImmediate(wall);
    tracker.Check();
    EXPECT_EQ(raised, 0);
}

TEST(CustomVector2, CarriesAPairOfFloats) {
    Utility::CustomVector2 v(engine::Vector2(1.5f, -2.0f));
    EXPECT_TRUE(v.vector() == engine::Vector2(1.5f, -2.0f));
}
