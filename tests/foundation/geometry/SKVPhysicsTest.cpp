// The lazy step of the hand-driven simulation before each query.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/geometry/SKVPhysics.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

namespace {

struct QueryCase {
    std::string name;
    // Whether the query finds the probe box standing at x = `at` (on the ground, 1 unit cube).
    std::function<bool(float at)> sees;
};

const Vector3 kDown(0, -1, 0);
Vector3 Above(float x) { return {x, 5, 0}; }

std::vector<QueryCase> Queries() {
    return {
        {"OverlapSphere", [](float x) { return !SKVPhysics::OverlapSphere({x, 0, 0}, 0.1f).empty(); }},
        {"OverlapBox", [](float x) { return !SKVPhysics::OverlapBox({x, 0, 0}, {0.1f, 0.1f, 0.1f}).empty(); }},
        {"RaycastRayHit",
         [](float x) {
             RaycastHit hit;
             return SKVPhysics::Raycast(Ray(Above(x), kDown), hit, 10.0f) && hit.collider() != nullptr;
         }},
        {"RaycastRay", [](float x) { return SKVPhysics::Raycast(Ray(Above(x), kDown), 10.0f); }},
        {"RaycastOriginHit",
         [](float x) {
             RaycastHit hit;
             return SKVPhysics::Raycast(Above(x), kDown, hit, 10.0f);
         }},
        {"RaycastOrigin", [](float x) { return SKVPhysics::Raycast(Above(x), kDown, 10.0f); }},
        {"SphereCast",
         [](float x) {
             RaycastHit hit;
             return SKVPhysics::SphereCast(Ray(Above(x), kDown), 0.1f, hit, 10.0f);
         }},
        {"TryUpdateThenEngineQuery",
         [](float x) {
             SKVPhysics::TryUpdate();
             return engine::Physics::CheckSphere({x, 0, 0}, 0.1f);
         }},
    };
}

class SKVPhysicsStep : public atoll_test::RuntimeFixture, public ::testing::WithParamInterface<QueryCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Physics::SetAutoSimulation(false);
        probe = &engine::GameObject::Create("Probe");
        probe->AddComponent<engine::BoxCollider>();
        engine::Physics::SyncTransforms();
    }
    void MoveTo(float x) { probe->transform().SetPosition({x, 0, 0}); }

    engine::GameObject* probe = nullptr;
};

}  // namespace

// The scene has no SKVPhysics component: the frame counter alone decides when to step again.
TEST_P(SKVPhysicsStep, OnceAFrameAndAgainInTheNextFrame) {
    const auto& sees = GetParam().sees;
    ASSERT_FALSE(SKVPhysics::InstanceExists());

    // Before the first frame (frame 0 of a new runtime) the first query still steps.
    MoveTo(10);
    EXPECT_TRUE(sees(10));
    EXPECT_FALSE(sees(0));

    // A second query in the same frame does not step again: the new place is not seen yet.
    MoveTo(20);
    EXPECT_FALSE(sees(20));
    EXPECT_TRUE(sees(10));

    Frames(1);
    EXPECT_TRUE(sees(20));
    EXPECT_FALSE(sees(10));

    MoveTo(30);
    Frames(3);  // frames without queries step nothing by themselves
    EXPECT_FALSE(engine::Physics::CheckSphere({30, 0, 0}, 0.1f));
    EXPECT_TRUE(sees(30));
}

INSTANTIATE_TEST_SUITE_P(Queries, SKVPhysicsStep, ::testing::ValuesIn(Queries()),
                         [](const auto& info) { return info.param.name; });

class SKVPhysicsStepSize : public atoll_test::RuntimeFixture {};

TEST_F(SKVPhysicsStepSize, StepsByTheFixedTimeStepAsASingleton) {
    engine::Physics::SetAutoSimulation(false);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // The component is an ordinary scene singleton; it plays no part in the stepping.
    SKVPhysics& first = SKVPhysics::Instance();
    EXPECT_EQ(&SKVPhysics::Instance(), &first);
    engine::GameObject& body = engine::GameObject::Create("Body");
    body.AddComponent<engine::BoxCollider>();
    auto& rb = body.AddComponent<engine::Rigidbody>();
    SKVPhysics::TryUpdate();
    SKVPhysics::TryUpdate();
    // One step of 0.02 s under gravity: v = g * dt.
    EXPECT_NEAR(rb.velocity.y, -9.81f * 0.02f, 1e-4f);
    Frames(1);
    SKVPhysics::TryUpdate();
    EXPECT_NEAR(rb.velocity.y, -9.81f * 0.04f, 1e-4f);
}
