// Stepping: stored poses, trigger contacts over steps, rigid bodies, auto simulation, layers,
// and the broad phase agreeing with a plain search over every collider.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
using mathtest::Near;

namespace atoll_test {
namespace {

// Shows which pose the world holds by asking what a ray meets first, since a moved object and its
// stored shape can differ until the next step or sync.
class SimulationTest : public PhysicsFixture {
protected:
    // Gives the name of the nearest solid collider on any layer, or an empty string if there is
    // none. Triggers are ignored, otherwise T would turn up behind A once A is gone.
    std::string FirstHit(const Ray& ray) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers, engine::QueryTriggerInteraction::Ignore)
                   ? hit.collider()->name()
                   : "";
    }
};

TEST_F(SimulationTest, MovedCollidersAreSeenOnlyAfterAStepOrASync) {
    const Ray ray({0, 1, -1}, {0, 0, 1});
    buildingA->transform().SetPosition({0, 1, 50});
    EXPECT_EQ(FirstHit(ray), "A");
    // The bounds come from the stored shape as well, so they still show the old centre.
    EXPECT_TRUE(Near(buildingA->bounds().center, Vector3(0, 1, 5)));
    Frames(3);  // auto simulation is off
    EXPECT_EQ(FirstHit(ray), "A");
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers, engine::QueryTriggerInteraction::Ignore));
    // The box's centre is now at z 50 and its face at 49, which is 50 from the start at z -1.
    EXPECT_NEAR(hit.distance, 50.0f, 1e-4f);

    buildingA->transform().SetPosition({0, 1, 5});
    // A step takes in moved transforms by itself, without a separate sync.
    Physics::Simulate(0.02f);
    EXPECT_EQ(FirstHit(ray), "A");

    // Resizing is a change of shape, taken at the next sync as well.
    buildingA->size = {0.5f, 0.5f, 0.5f};
    // The sphere reaches z 4.1. The old face at z 4 is still stored and gets touched; after the
    // sync the smaller box begins at z 4.75.
    EXPECT_TRUE(Physics::CheckSphere({0, 1, 3.5f}, 0.6f));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 3.5f}, 0.6f));
}

TEST_F(SimulationTest, EnabledCollidersJoinAtOnceAndDisabledOnesLeaveAtOnce) {
    const Ray ray({0, 1, -1}, {0, 0, 1});
    auto& near = Box("Near", "Default", {0, 1, 2}, {1, 1, 1});
    // No sync lies between creating the collider and this query.
    EXPECT_EQ(FirstHit(ray), "Near");
    near.SetEnabled(false);
    EXPECT_EQ(FirstHit(ray), "A");
    // Moved while disabled. Enabling it takes in the current pose, so its face is at z 2.5, a
    // distance of 3.5 from the ray's start.
    near.gameObject().transform().SetPosition({0, 1, 3});
    near.SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // With A inactive and Near destroyed, nothing solid is left on the ray. The reference to Near
    // must not be used from here on.
    buildingA->gameObject().SetActive(false);
    engine::DestroyImmediate(near.gameObject());
    EXPECT_EQ(FirstHit(ray), "");
    buildingA->gameObject().SetActive(true);
    EXPECT_EQ(FirstHit(ray), "A");
}

TEST_F(SimulationTest, AutoSimulationStepsAfterFixedUpdateAndSurvivesSceneLoads) {
    const Ray ray({0, 1, -1}, {0, 0, 1});
    Physics::SetAutoSimulation(true);
    buildingA->transform().SetPosition({50, 1, 5});
    // One frame of 0.02 seconds is enough for a step, and the query sees A's new place without a
    // sync by the test.
    Frames(1, 0.02f);
    EXPECT_EQ(FirstHit(ray), "");

    runtime->world().RegisterScene("Other", [](engine::Scene&) {});
    // Changed before the load, so that the check below can tell whether the setting outlives the
    // scene.
    Physics::SetAutoSimulation(false);
    engine::SceneManager::LoadScene("Other");
    Frames(1);
    EXPECT_FALSE(Physics::autoSimulation());
    // The old scene's colliders have left the world, so the fixture's pointers are of no use past
    // this point.
    EXPECT_EQ(runtime->System<engine::PhysicsWorld>().colliderCount(), 0u);
}

TEST_F(SimulationTest, TriggerContactsEnterStayAndExitAcrossSteps) {
    auto& triggerLog = trigger->gameObject().AddComponent<ContactLog>();
    // T has radius 1 at z 10 and this sphere 0.5, so they touch when their centres are at most 1.5
    // apart: not at z 20, but at z 11. Neither has a Rigidbody, and contacts are reported all the
    // same.
    auto& mover = Sphere("Mover", "Units", {0, 1, 20}, 0.5f);
    auto& moverLog = mover.gameObject().AddComponent<ContactLog>();
    Physics::Simulate(0.02f);
    EXPECT_TRUE(triggerLog.Take().empty());

    mover.transform().SetPosition({0, 1, 11});
    Physics::Simulate(0.02f);
    // Both sides are told, each with the other's name. The step that finds a contact reports Enter
    // alone, without a Stay.
    EXPECT_EQ(triggerLog.Take(), std::vector<std::string>{"Enter:Mover"});
    EXPECT_EQ(moverLog.Take(), std::vector<std::string>{"Enter:T"});
    Physics::Simulate(0.02f);
    Physics::Simulate(0.02f);
    // One Stay for each step while the contact lasts.
    EXPECT_EQ(triggerLog.Take(), (std::vector<std::string>{"Stay:Mover", "Stay:Mover"}));
    // Moving without a step changes nothing; a sync alone reports nothing.
    mover.transform().SetPosition({0, 1, 20});
    Physics::SyncTransforms();
    EXPECT_TRUE(triggerLog.Take().empty());
    Physics::Simulate(0.02f);
    EXPECT_EQ(triggerLog.Take(), std::vector<std::string>{"Exit:Mover"});
    // This log was not emptied since Enter, so it holds both stays and the exit in order.
    EXPECT_EQ(moverLog.Take(), (std::vector<std::string>{"Stay:T", "Stay:T", "Exit:T"}));
    Physics::Simulate(0.02f);
    // Exit is reported once, not on later steps.
    EXPECT_TRUE(triggerLog.Take().empty());
}

TEST_F(SimulationTest, ShapesAlreadyInsideEnterWhenTheTriggerIsEnabledOrPlaced) {
    auto& log = trigger->gameObject().AddComponent<ContactLog>();
    trigger->SetEnabled(false);
    // Lies inside T, but T is disabled, so the step below has no contact to report.
    Sphere("Inside", "Units", {0, 1, 10.5f}, 0.2f);
    Physics::Simulate(0.02f);
    EXPECT_TRUE(log.Take().empty());
    trigger->SetEnabled(true);
    Physics::Simulate(0.02f);
    // A contact counts as new when the trigger joins, even though neither object has moved.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Enter:Inside"});

    // A trigger moved onto a resting collider.
    trigger->transform().SetPosition({5, 1, 5});
    Physics::Simulate(0.02f);
    // One step ends the old contact and starts the new one, with the exit reported first.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Exit:Inside", "Enter:B"}));
}

TEST_F(SimulationTest, DisablingOrDestroyingAColliderEndsItsContactsAtOnce) {
    auto& log = trigger->gameObject().AddComponent<ContactLog>();
    auto& first = Sphere("First", "Units", {0, 1, 10.5f}, 0.2f);
    Sphere("Second", "Units", {0, 1, 9.5f}, 0.2f);
    Physics::Simulate(0.02f);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Enter:First", "Enter:Second"}));
    first.SetEnabled(false);
    // Arrives during SetEnabled itself, with no step in between.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Exit:First"});
    // This form delays the destruction, so a frame has to run first. Auto simulation is off, which
    // means the exit comes from the removal and not from a step.
    engine::Destroy(*engine::GameObject::Find("Second"));
    Frames(1);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Exit:Second"});
    Physics::Simulate(0.02f);
    // The ended contacts were already reported, and the step does not repeat them.
    EXPECT_TRUE(log.Take().empty());
    // The trigger itself going away tells the others.
    auto& third = Sphere("Third", "Units", {0, 1, 10.5f}, 0.2f);
    auto& thirdLog = third.gameObject().AddComponent<ContactLog>();
    Physics::Simulate(0.02f);
    EXPECT_EQ(thirdLog.Take(), std::vector<std::string>{"Enter:T"});
    // The exit reaches the collider that stays behind, although it was the trigger that left.
    trigger->gameObject().SetActive(false);
    EXPECT_EQ(thirdLog.Take(), std::vector<std::string>{"Exit:T"});
}

TEST_F(SimulationTest, TheRigidBodysObjectHearsContactsOfItsChildColliders) {
    auto& body = Object("Body", "Units", {0, 1, 20});
    auto& rb = body.AddComponent<engine::Rigidbody>();
    // Keeps gravity away, so the body moves only through MovePosition.
    rb.isKinematic = true;
    // The log sits on the body's object while the collider sits on its child, so an entry proves
    // that the contact was passed up to the body.
    auto& bodyLog = body.AddComponent<ContactLog>();
    auto& part = engine::GameObject::Create("Part", body.transform());
    part.AddComponent<engine::SphereCollider>().radius = 0.3f;
    EXPECT_EQ(part.GetComponent<engine::Collider>()->attachedRigidbody(), &rb);

    // Only records the target; the transform stays put until the next step.
    rb.MovePosition({0, 1, 10});
    EXPECT_TRUE(Near(body.transform().position(), Vector3(0, 1, 20)));
    Physics::Simulate(0.02f);
    EXPECT_TRUE(Near(body.transform().position(), Vector3(0, 1, 10)));
    // The same step moves the body and finds the contact, so contacts are looked for after bodies
    // have moved.
    EXPECT_EQ(bodyLog.Take(), std::vector<std::string>{"Enter:T"});
    RaycastHit hit;
    // The mask leaves out A and the moved part, so the ray reaches T, which has no body and
    // therefore gives null.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 5}, {0, 0, 1}), hit, 10.0f, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(SimulationTest, DynamicBodiesFallAndKinematicOnesOnlyMoveWhenTold) {
    auto& fall = Object("Fall", "Default", {0, 10, 0}).AddComponent<engine::Rigidbody>();
    auto& still = Object("Still", "Default", {3, 10, 0}).AddComponent<engine::Rigidbody>();
    still.isKinematic = true;
    auto& drift = Object("Drift", "Default", {6, 10, 0}).AddComponent<engine::Rigidbody>();
    drift.useGravity = false;
    // Without this the spin could slow down and would not make the exact half turn checked below.
    drift.angularDrag = 0.0f;
    drift.velocity = {1, 0, 0};
    drift.angularVelocity = {0, engine::Mathf::PI, 0};  // half a turn a second
    // Ten steps of 0.1 make one second.
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.1f);
    // Semi-implicit Euler: v grows each step, then moves the body.
    EXPECT_NEAR(fall.velocity.y, -9.81f, 1e-4f);
    // After step n the speed is 0.981 * n and the body falls a tenth of that. The sum of 1 to 10
    // is 55, so it drops 9.81 * 0.01 * 55, about 5.4, and not the 4.905 of the exact formula.
    EXPECT_NEAR(fall.position().y, 10.0f - 9.81f * 0.1f * 0.1f * 55.0f, 1e-3f);
    EXPECT_TRUE(Near(still.position(), Vector3(3, 10, 0)));
    EXPECT_TRUE(Near(drift.position(), Vector3(7, 10, 0)));
    EXPECT_TRUE(Near(drift.transform().forward(), Vector3(0, 0, -1), 1e-3f));
}

// Needs no fixture: the layer names can be looked up without a booted runtime.
TEST(LayerMaskTest, NamesNumbersAndMasksOfTheProjectLayers) {
    // The numbers have gaps, such as 3 and 7, so a layer's place in this list is not its number.
    const std::pair<const char*, int> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"OnTopDraw", 6},
        {"Ground", 8}, {"Units", 9}, {"EnemyUnits", 10}, {"Obstacle", 11}, {"Building", 12}, {"AIFindEnemy", 13},
        {"AIFindPlayer", 14}, {"Sight", 15}, {"Transport", 16}, {"Village", 17}, {"VillageBuildings", 18},
        {"Wall", 19}, {"ShipDeckGun", 20}, {"LandingZone", 21}, {"SecondaryLandingZone", 22}, {"CharacterParts", 23},
    };
    for (auto [name, number] : layers) {
        EXPECT_EQ(LayerMask::NameToLayer(name), number) << name;
        EXPECT_EQ(LayerMask::LayerToName(number), name);
        EXPECT_EQ(LayerMask::GetMask(name), 1 << number);
    }
    // Bits 12 and 19 joined. An unknown name adds no bit, as the next line shows.
    EXPECT_EQ(LayerMask::GetMask("Building", "Wall"), 4096 | 524288);
    EXPECT_EQ(LayerMask::GetMask("Building", "Nothing"), 4096);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // A number past the 32 bits of a mask gives an empty name, just like an unnamed layer.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(Physics::DefaultRaycastLayers, ~LayerMask::GetMask("Ignore Raycast"));
}

// Hundreds of shapes: the tree, refits and newly added shapes must answer exactly as a plain
// search over every collider does.
TEST_F(SimulationTest, BroadPhaseAgreesWithSearchingEveryCollider) {
    // A fixed seed, so that each run places and asks the same.
    engine::Random::InitState(7);
    std::vector<engine::Collider*> all;
    auto place = [&](engine::Collider& c) {
        c.transform().SetPosition({engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(0.0f, 5.0f),
                                   engine::Random::Range(-50.0f, 50.0f)});
        c.transform().SetRotation(engine::Random::rotation());
    };
    for (int i = 0; i < 300; ++i) {
        engine::Collider* c = nullptr;
        switch (i % 3) {
            // None of the fixture's own colliders is on this layer, so the mask below limits
            // queries to the shapes listed in all.
            case 0: c = &Box("n", "EnemyUnits", {}, {1, 2, 0.5f}); break;
            case 1: c = &Sphere("n", "EnemyUnits", {}, 0.7f); break;
            default: c = &Capsule("n", "EnemyUnits", {}, 0.4f, 2.0f, i % 2); break;
        }
        place(*c);
        all.push_back(c);
    }
    const int units = LayerMask::GetMask("EnemyUnits");
    // Captures the list by reference, so colliders added later are part of the expected results
    // too.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int q = 0; q < 100; ++q) {
            const Vector3 at(engine::Random::Range(-50.0f, 50.0f), 2.0f, engine::Random::Range(-50.0f, 50.0f));
            const float r = engine::Random::Range(0.5f, 6.0f);
            std::vector<engine::Collider*> expected;
            // Touching means that the nearest point of the shape lies within r. For a centre
            // inside the shape, ClosestPoint returns the centre itself, so the distance is 0 and
            // the shape counts.
            for (auto* c : all)
                if ((c->ClosestPoint(at) - at).sqrMagnitude() <= r * r) expected.push_back(c);
            std::sort(expected.begin(), expected.end(),
                      [](auto* a, auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
            EXPECT_EQ(Physics::OverlapSphere(at, r, units), expected);

            // A unit vector plus -1.5 in y has a y between -2.5 and -0.5, so the ray always points
            // down from its start at height 22, and the sum can never be zero.
            const Ray ray(at + Vector3(0, 20, 0), engine::Random::onUnitSphere() + Vector3(0, -1.5f, 0));
            float best = Physics::Infinity;
            for (auto* c : all) {
                RaycastHit h;
                if (c->Raycast(ray, h, Physics::Infinity)) best = std::min(best, h.distance);
            }
            RaycastHit hit;
            const bool found = Physics::Raycast(ray, hit, Physics::Infinity, units);
            // Infinity still in best means that no single collider was hit.
            EXPECT_EQ(found, best < Physics::Infinity);
            if (found) {
                // Compares distances and not colliders, since two shapes may be hit equally far
                // away.
                EXPECT_NEAR(hit.distance, best, 1e-4f);
            }
        }
    };
    Physics::SyncTransforms();
    check("fresh tree");
    // Moves every second collider, so that old and new poses are mixed in the refitted tree.
    for (std::size_t i = 0; i < all.size(); i += 2) place(*all[i]);
    Physics::SyncTransforms();
    check("refitted");
    // Not synced afterwards on purpose: the overlapping row of spheres has to be found as soon as
    // it is added.
    for (int i = 0; i < 10; ++i) all.push_back(&Sphere("late", "EnemyUnits", {float(i), 1, 0}, 1.0f));
    check("with colliders added since the sync");
}

}  // namespace
}  // namespace atoll_test
