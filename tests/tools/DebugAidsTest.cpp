// The debug aids of the developer scenes: time-scale keys and their bounds, the store of
// blocked paths, and the squad dropper's refusals.
#include <gtest/gtest.h>

#include "battle/units/IBlockedPathSink.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestSupport.h"
#include "tools/debug/DebugAids.h"
#include "tools/debug/LoadTestEnemyBase.h"
#include "tools/debug/NewAIDebug.h"
#include "tools/debug/SelectTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/scene/World.h"

namespace {

// Boots an empty runtime over a temporary folder and steps it in sixtieths of a second, so that
// the debug components can be driven by keys, direct calls and frames. The test suites below are
// aliases of this one fixture. A test adds a component, fills in its fields and then steps a frame
// to let it start; for the template viewer the object is kept inactive until the fields are set.
// Results are read from the component, the scene or the captured log.
class DebugAidsFixture : public ::testing::Test {
protected:
    void SetUp() override { runtime = atoll_test::BootEmptyRuntime(dir.path()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
    }
    // Keeps the key down for the given number of frames, then steps once more after the release so
    // that the key is up before the next call.
    void Hold(engine::KeyCode key, int frames) {
        engine::InputFeed::KeyDown(key);
        Frames(frames);
        engine::InputFeed::KeyUp(key);
        Frames(1);
    }
    // Members are destroyed in reverse order, so the runtime goes first, while its data folder and
    // the log capture still exist.
    atoll_test::TempDir dir;
    atoll_test::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime;
};

using TimeControllerTest = DebugAidsFixture;

// Ten frames of A take the scale from 1 to 0.9, so one frame is worth 0.01. At that rate zero is
// reached after 100 of the 120 frames, and the rest must not push it below.
TEST_F(TimeControllerTest, KeysStepTheTimeScaleWithinItsBounds) {
    engine::GameObject::Create("Time").AddComponent<TimeController>();
    Frames(1);
    Hold(engine::KeyCode::A, 10);
    EXPECT_NEAR(engine::Time::timeScale(), 0.9f, 1e-4f);
    Hold(engine::KeyCode::D, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Hold(engine::KeyCode::A, 120);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Starts just under the upper bound, so that five frames of S would overshoot it. The scale
    // has to end on MaxScale itself.
    engine::Time::SetTimeScale(9.995f);
    Hold(engine::KeyCode::S, 5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), TimeController::MaxScale);
}

using ObstacleDebugStuffTest = DebugAidsFixture;

TEST_F(ObstacleDebugStuffTest, KeepsTheNewestPathsWithPointsAndDrawsThem) {
    auto& store = ObstacleDebugStuff::Instance();
    // The store is also the sink that blocked paths are reported to, so paths found in battle
    // reach the same list the test fills by hand.
    ASSERT_EQ(BlockedPathSinks::Current(), &store);
    // A null path and one without points are dropped on entry. The test's later reads of
    // vectorPath[0] rely on kept paths having at least one point.
    store.Add(nullptr);
    store.Add(engine::Path::Construct({0, 0, 0}, {1, 0, 0}));  // never searched: no points
    EXPECT_TRUE(store.paths().empty());
    for (int i = 0; i < 70; ++i) {
        auto path = engine::Path::Construct({0, 0, 0}, {1, 0, 0});
        // The x coordinate carries the path's number, which shows later which paths were kept.
        path->vectorPath = {{static_cast<float>(i), 0, 0}, {static_cast<float>(i), 0, 1}};
        store.Add(path);
    }
    ASSERT_EQ(store.paths().size(), ObstacleDebugStuff::Capacity);
    // Of the paths 0 to 69 the oldest six are gone and number 6 is now in front, so 64 remain.
    EXPECT_FLOAT_EQ(store.paths().front()->vectorPath[0].x, 6.0f);
    EXPECT_EQ(store.Lines().size(), ObstacleDebugStuff::Capacity);
    // Drawing happens in the frame step: one child object for each stored path.
    Frames(1);
    EXPECT_EQ(store.transform().childCount(), static_cast<int>(ObstacleDebugStuff::Capacity));
}

using NewAIDebugTest = DebugAidsFixture;

// A refusal has two causes, tested in turn: first the ray hits nothing, then it hits the ground
// but no formation is found. In both cases Spawn returns null and the list of spawned squads stays
// empty.
TEST_F(NewAIDebugTest, DropsNothingWithoutAHitOrAFormation) {
    engine::GameObject& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    auto& dropper = engine::GameObject::Create("Dropper").AddComponent<NewAIDebug>();
    Frames(1);
    EXPECT_EQ(dropper.Spawn(Side::Friend), nullptr);  // the ray meets nothing
    EXPECT_FALSE(dropper.Kill());

    engine::GameObject& ground = engine::GameObject::Create("Ground");
    // The box lies ten units along z in front of the camera, which was left at its default place,
    // and is wide enough for the ray to meet it.
    ground.transform().SetPosition({0, 0, 10});
    ground.AddComponent<engine::BoxCollider>().size = engine::Vector3(100, 100, 1);
    Frames(2);
    dropper.count = 4;
    EXPECT_EQ(dropper.Spawn(Side::Friend), nullptr);
    EXPECT_EQ(dropper.Spawn(Side::Enemy), nullptr);
    // Spawn was refused for both sides, yet there is one error. The message is not repeated, so
    // holding a spawn key cannot flood the log.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);  // said once
    EXPECT_TRUE(dropper.spawned().empty());
}

}  // namespace

namespace {

using LoadTestEnemyBaseTest = DebugAidsFixture;

TEST_F(LoadTestEnemyBaseTest, PlacesTheHallInTheMiddleAndTheWallsAroundIt) {
    // The templates build nothing beyond a named object. The name is enough to sort the scene's
    // root objects into halls and walls.
    const engine::Template hall{"Hall", [](engine::GameObject&) {}};
    const engine::Template wall{"Wall", [](engine::GameObject&) {}};
    engine::GameObject& root = engine::GameObject::Create("Base");
    auto& base = root.AddComponent<GameCore::LoadTestEnemyBase>();
    base.gridSize = 5;
    base.cellSize = 5.0f;
    base.townHallTemplate = hall;
    base.wallTemplate = wall;
    Frames(1);
    std::vector<engine::GameObject*> halls, walls;
    for (auto* g : runtime->world().GetActiveScene().GetRootGameObjects()) {
        if (g->name() == "Hall") halls.push_back(g);
        if (g->name() == "Wall") walls.push_back(g);
    }
    ASSERT_EQ(halls.size(), 1u);
    ASSERT_EQ(walls.size(), 12u);
    // With five cells a side the middle cell is (2, 2), and it is centred on the world origin. The
    // first wall stands one cell of 5 units to the left, turned by 90 degrees.
    EXPECT_EQ(halls[0]->transform().position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(walls[0]->transform().position(), engine::Vector3(-5, 0, 0));
    EXPECT_NEAR(walls[0]->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The grid is one flat array of 25 flags, and the middle cell is at 2 * 5 + 2 = 12. A set flag
    // means the cell is taken, so RandomFreeCell must not return it.
    EXPECT_TRUE(base.grid()[2 * 5 + 2]);
    const auto free = base.RandomFreeCell();
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->x == 2 && free->y == 2);
}

using SelectTemplateTest = DebugAidsFixture;

TEST_F(SelectTemplateTest, StepsRoundTheTemplatesAndLeavesThemUnchanged) {
    auto controllerA = engine::AnimatorControllerBuilder("A").Float("NormalizedSpeed").State("Idle", 1.0f).Build();
    auto controllerB = engine::AnimatorControllerBuilder("B").Float("NormalizedSpeed").State("Idle", 1.0f).Build();
    // Both units start with controller A, so finding B on one of them later can come only from the
    // viewer.
    auto makeUnit = [controllerA](const char* name) {
        return engine::Template{name, [controllerA](engine::GameObject& g) { g.AddComponent<engine::Animator>(controllerA); }};
    };
    engine::GameObject& root = engine::GameObject::Create("Viewer");
    root.SetActive(false);
    auto& viewer = root.AddComponent<SelectTemplate>();
    viewer.dropdown = &engine::GameObject::Create("Dropdown", root.transform()).AddComponent<engine::Dropdown>();
    viewer.templates = {{UnitType::Sailor, makeUnit("Sailor")}, {UnitType::Pirate, makeUnit("Pirate")}};
    viewer.animators = {controllerA, controllerB};
    root.SetActive(true);
    Frames(1);
    ASSERT_EQ(viewer.unitNames(), (std::vector<std::string>{"Sailor", "Pirate"}));
    ASSERT_NE(viewer.Shown(), nullptr);
    EXPECT_EQ(viewer.Shown()->name(), "Sailor");

    viewer.PreviousTemplate();  // from the first to the last
    EXPECT_EQ(viewer.Shown()->name(), "Pirate");
    viewer.NextTemplate();  // from the last to the first
    EXPECT_EQ(viewer.Shown()->name(), "Sailor");
    viewer.NextTemplate();

    // Pirate is on show at this point. The next controller is put on the copy in the scene, and
    // the template it was made from must not change with it.
    viewer.NextAnimator();
    EXPECT_EQ(viewer.index(), 1);
    EXPECT_EQ(viewer.Shown()->GetComponent<engine::Animator>()->runtimeAnimatorController(), controllerB);
    // A fresh copy of the template still runs its own controller.
    engine::GameObject& fresh = engine::Instantiate(viewer.templates[1].templateObject);
    EXPECT_EQ(fresh.GetComponent<engine::Animator>()->runtimeAnimatorController(), controllerA);
}

}  // namespace
