/*
 * SetUp lays out the folders and the clock once, then StartRuntime builds on top of them what
 * belongs to one run of the game. A test writes its lessons with Write, starts the executor
 * itself, moves time with Frames or Seconds, and reads the outcome from the event lines, the
 * profile, the recorder or the captured log. Restart replaces the run but keeps folders and clock,
 * so the second run finds the files the first one left.
 */
#pragma once
// A headless game for tutorial tests: a resource folder of its own (the shipped tables plus a
// lesson folder the test writes), a data folder, a profile, a fake wall clock, analytics into a
// recording provider, an event system, and the executor with the tutorial canvas as the boot
// objects make them. Frames run at 60 a second.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analytics/Analytic.h"
#include "battle/units/BattleHooks.h"
#include "content/UIBuild.h"
#include "content/tutorial/TutorialCanvas.h"
#include "content/village/VillageContent.h"
#include "engine/core/Clock.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"
#include "tutorial/TutorialScenario.h"

namespace atoll_test {

class TutorialFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        resources = temp.path() / "resources";
        data = temp.path() / "data";
        // The recursive copy below creates "Configs" but not its parent, so the parent has to
        // exist first.
        std::filesystem::create_directories(resources);
        std::filesystem::copy(std::filesystem::path(ATOLL_SOURCE_DIR) / "data" / "Configs", resources / "Configs",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(Folder());
        clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::SetWall(clock);
        StartRuntime();
    }
    void TearDown() override {
        StopRuntime();
        engine::Clock::SetWall(nullptr);
    }

    std::filesystem::path Folder() const { return resources / "Tutorial" / "Scenaries"; }
    // The temporary stream closes at the end of the statement, so the file is complete on return;
    // writing a name again replaces its text.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Folder() / name, std::ios::binary) << text;
    }

    // A new run of the game over the same folders; the executor is made but not yet started.
    void StartRuntime() {
        engine::RuntimeOptions options;
        options.dataDir = data;
        options.resourcesDir = resources;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) { content::ui::EventSystem(); });
        runtime->world().RegisterScene("StartScene", [](engine::Scene&) { content::ui::EventSystem(); });
        runtime->world().RegisterScene("Game", [](engine::Scene&) { content::ui::EventSystem(); });
        runtime->Boot("Empty");
        engine::Screen::SetSize(1080, 1920);
        Configs::Reset();
        recorder = std::make_shared<RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({recorder});
        if (withProfile) {
            profile = std::make_shared<PlayerData>(content::village::MakeVillageStore());
            // A failed assertion returns from StartRuntime only, which leaves the executor null.
            ASSERT_TRUE(Scriptables::Register({profile}));
        }
        engine::GameObject& boot = engine::GameObject::Create("BootScripts");
        // A lesson may change scene; the raw executor pointer stays valid only while this object
        // survives the load.
        engine::DontDestroyOnLoad(boot);
        executor = &boot.AddComponent<TutorialExecutor>();
        content::tutorial::BuildTutorialCanvas(*executor);
        // After a Restart the lines tell of the new run alone.
        lines.clear();
        // The headless player's lines, kept for the test.
        executor->OnScenarioStarted.Add([this](const TutorialId& id) { lines.push_back(id.Value + " started"); });
        executor->OnActionStarted.Add([this](const TutorialId& id, const std::string& step, const std::string& key) {
            lines.push_back(id.Value + " step " + step + " " + key);
        });
        executor->OnScenarioCompleted.Add([this](const TutorialId& id, bool skipped) {
            lines.push_back(id.Value + (skipped ? " completed (skipped)" : " completed"));
        });
        executor->OnScenarioAbandoned.Add(
            [this](const TutorialId& id, const std::string& step, const std::string& key, const std::string& why) {
                lines.push_back(id.Value + " abandoned at step " + step + " " + key + ": " + why);
            });
    }
    // Counts lines, not occurrences, by substring: "A completed" also matches "A completed
    // (skipped)".
    int LinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    // The runtime owns the executor, so the pointer is dropped before the runtime goes. Analytics
    // are reset last, so a record sent during shutdown still has the test's provider.
    void StopRuntime() {
        executor = nullptr;
        Scriptables::Forget();
        profile.reset();
        runtime.reset();
        Analytics::Analytic::ResetForTests();
    }
    // The executor, profile and recorder are new objects afterwards; references a test took
    // earlier must be fetched again.
    void Restart() {
        StopRuntime();
        StartRuntime();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Wall time moves before the step, so code in the frame already sees the time that
            // frame covers.
            clock->AdvanceSeconds(kStep);
            runtime->Step(kStep);
        }
    }
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and runs 1, while 0.005 s is 0.3 and
    // runs none.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Needs a profile, so it can't be used with withProfile off.
    std::vector<std::string> Completed() const {
        std::vector<std::string> ids;
        for (const auto& id : profile->TutorialIdList().Value()) ids.push_back(id.Value);
        return ids;
    }
    bool Logged(engine::LogType type, const std::string& part) const {
        for (const auto& [t, m] : log.lines)
            if (t == type && m.find(part) != std::string::npos) return true;
        return false;
    }
    // Empty when no scenario is current.
    std::string Running() const {
        const auto& current = executor->CurrentScenario();
        return current ? current->Id.Value : std::string();
    }

    TempDir temp{"atoll-tutorial"};
    LogCapture log;
    std::filesystem::path resources, data;
    std::shared_ptr<engine::FakeWallClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<RecordingProvider> recorder;
    std::shared_ptr<PlayerData> profile;
    // Read by StartRuntime; a test body that changes it has to call Restart, since SetUp has
    // already started a run.
    bool withProfile = true;
    TutorialExecutor* executor = nullptr;
    std::vector<std::string> lines;
};

// A battle manager as the battle registers it; the lesson reads only these two flags.
class FakeBattle : public engine::Component, public IBattleLifecycle {
public:
    bool GameOver() const override { return over; }
    bool BattleStarted() const override { return started; }
    bool over = false;
    bool started = false;

    // Needs a running runtime. Unlike the boot object, this one isn't kept across scene loads, so
    // create it once the battle's scene is in place.
    static FakeBattle& Create() {
        auto& battle = engine::GameObject::Create("BattleManager").AddComponent<FakeBattle>();
        BattleHooks::SetLifecycle(BQInterfaces::Handle<IBattleLifecycle>(static_cast<IBattleLifecycle*>(&battle)));
        return battle;
    }
};

}  // namespace atoll_test
