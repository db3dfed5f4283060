/*
 * Checks the small scene-level helpers on a bare Runtime whose scenes are empty or hold one
 * object. Each test starts in scene A, and a test acts a restart of the game by calling NewRun.
 * Scene loads are requested first and take effect in the following frame, so RunFrames(1) stands
 * between each request and its checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/GameStartTypeChanger.h"
#include "foundation/loading/GameStartTypeWrapper.h"
#include "foundation/loading/Initializer.h"
#include "foundation/loading/PhysicsAtScene.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/loading/SceneUtils.h"

namespace atoll_test {
namespace {

class SceneHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetTerminalOutput(false);
        NewRun();
    }
    void TearDown() override {
        runtime.reset();
        engine::Debug::SetTerminalOutput(true);
    }
    void NewRun() {
        // The old runtime has to be gone before the new one is built. Assigning directly would
        // construct the second while the first was still alive.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        for (const char* name : {"A", "B"}) runtime->world().RegisterScene(name, [](engine::Scene&) {});
        runtime->world().RegisterScene("NoPhysics", [](engine::Scene&) {
            // The flag is set after AddComponent has returned, so the component has to read it
            // later than its creation.
            engine::GameObject::Create("Physics").AddComponent<PhysicsAtScene>()._enablePhysics = false;
        });
        runtime->Boot("A");
    }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(SceneHelpersTest, GameStartTypeLastsOneRunAndTheChangerKeepsTheMission) {
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Usual);
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetSavedRewardType(RewardType::Campaign);
    // The wrapper is given no map index, so 7 must come through the change untouched.
    GameStartType::SetCampaignMapIndex(7);

    auto& host = engine::GameObject::Create("Buttons");
    auto& wrapper = host.AddComponent<GameStartTypeWrapper>();
    wrapper.GameStartType = GameType::Training;
    wrapper.RewardType = RewardType::Training;
    host.AddComponent<GameStartTypeChanger>().ChangeGameStartType(wrapper);
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Training);
    EXPECT_EQ(GameStartType::SavedRewardType(), RewardType::Training);
    EXPECT_EQ(GameStartType::CampaignMapIndex(), 7);

    // Scene loads keep the choice; a new run of the game starts from the defaults.
    engine::SceneManager::LoadScene("B");
    runtime->RunFrames(1);
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Training);
    // The choice is reached through static calls, yet it must not leak from one run into the next.
    NewRun();
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Usual);
    EXPECT_EQ(GameStartType::SavedRewardType(), RewardType::Usual);
    EXPECT_EQ(GameStartType::CampaignMapIndex(), 0);
}

TEST_F(SceneHelpersTest, SceneUtilsRemembersTheUnloadedSceneAndAnnouncesLoads) {
    auto& boot = engine::GameObject::Create("Boot");
    // The object has to survive the loads below, because both Instance calls are used again after
    // scene A is gone.
    engine::DontDestroyOnLoad(boot);
    boot.AddComponent<SceneUtils>();
    boot.AddComponent<Quenth::SceneLoader>();
    int announced = 0;
    SceneUtils::OnSceneChanged().Add([&] { ++announced; });
    EXPECT_EQ(SceneUtils::Instance().PreviousScene(), "");

    Quenth::SceneLoader::Instance().LoadScene("B");
    runtime->RunFrames(1);
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(SceneUtils::Instance().PreviousScene(), "A");
    Quenth::SceneLoader::Instance().ReloadScene();
    runtime->RunFrames(1);
    EXPECT_EQ(Active(), "B");
    // Reloading unloads B and loads it again, so B becomes its own previous scene and the load is
    // announced like any other.
    EXPECT_EQ(SceneUtils::Instance().PreviousScene(), "B");
    EXPECT_EQ(announced, 2);
}

TEST_F(SceneHelpersTest, PhysicsSettingOutlivesItsScene) {
    ASSERT_TRUE(engine::Physics::autoSimulation());
    engine::SceneManager::LoadScene("NoPhysics");
    runtime->RunFrames(1);
    EXPECT_FALSE(engine::Physics::autoSimulation());
    engine::SceneManager::LoadScene("A");
    runtime->RunFrames(1);
    // Scene A has no PhysicsAtScene object, so nothing turns simulation back on: a scene that
    // needs it must say so itself.
    EXPECT_FALSE(engine::Physics::autoSimulation());
}

TEST_F(SceneHelpersTest, InitializerActivatesItsListWhenCreated) {
    auto& a = engine::GameObject::Create("A1");
    auto& b = engine::GameObject::Create("B1");
    a.SetActive(false);
    b.SetActive(false);
    // Holds back the start of new components until EndConstruction, which leaves time to fill the
    // list. Without it the Initializer would run with an empty one.
    runtime->world().BeginConstruction();
    auto& init = engine::GameObject::Create("Init").AddComponent<Initializer>();
    // The null sits between two real entries, so stopping at it would leave B1 inactive.
    init.objects = {&a, nullptr, &b};
    EXPECT_FALSE(a.activeSelf());
    runtime->world().EndConstruction();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
}  // namespace atoll_test
