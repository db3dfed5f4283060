#pragma once
// Runs the game's own scenes from the loading scene in a runtime on a fresh data folder (kept
// across Restart, like a device between launches), with the shipped configuration tables, a
// 1080 × 1920 screen and an analytics hub that only records the names of fired records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/Analytic.h"
#include "analytics/IAnalyticProvider.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/loading/LoadingScreen.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"

namespace atoll_test {

class LoadingFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    void TearDown() override { Stop(); }

    // A new run of the game on the same data folder; `registerScenes` may replace the scene list.
    void Start(std::function<void(engine::World&)> registerScenes = content::RegisterScenes) {
        Stop();
        Scriptables::Forget();
        Analytics::Analytic::ResetForTests();
        analytics = std::make_shared<RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({analytics});
        if (!playFirstSession) SkipFirstSession(dataDir);
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.seed = seed;
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        runtime = std::make_unique<engine::Runtime>(options);
        engine::Screen::SetSize(1080, 1920);
        registerScenes(runtime->world());
        beforeFirstFrame();
        ASSERT_TRUE(runtime->Boot(content::FirstScene()));
    }
    // Quits through the quit steps (the preferences are saved) and ends the run.
    void Quit() {
        if (!runtime) return;
        runtime->Quit();
        Stop();
    }
    // Ends the run as a killed process would: nothing unsaved reaches the disk.
    void Stop() {
        runtime.reset();
        Analytics::Analytic::ResetForTests();
        Scriptables::Forget();
    }

    void Frames(int n) { runtime->RunFrames(n, Dt); }
    // Steps until the condition holds, at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(seconds / Dt) + 1; ++i) {
            if (done()) return true;
            runtime->Step(Dt);
        }
        return done();
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    LoadingScreen* Screen() {
        engine::GameObject* host = engine::GameObject::Find("LoadingScreen");
        return host ? host->GetComponent<LoadingScreen>() : nullptr;
    }
    bool ConsentShown() { return engine::UIScript::Find("LoadingCanvas/PrivacyWindow") != nullptr; }
    int PersistentRoots(const std::string& name) {
        int n = 0;
        for (engine::GameObject* root : runtime->world().PersistentScene().GetRootGameObjects()) n += root->name() == name;
        return n;
    }
    int CountLogs(engine::LogType type, const std::string& text) const {
        int n = 0;
        for (const auto& [t, m] : logs) n += t == type && m == text;
        return n;
    }

    TempDir temp{"atoll-boot"};
    LogCapture capture;
    const std::filesystem::path dataDir = temp.path();
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<RecordingProvider> analytics;
    std::vector<std::pair<engine::LogType, std::string>>& logs = capture.lines;
    // Runs after the scenes are registered and before the first scene is built.
    std::function<void()> beforeFirstFrame = [] {};
    // Off, a fresh folder starts with the tutorial counted as finished.
    bool playFirstSession = false;
    std::optional<std::uint64_t> seed;

private:
};

}  // namespace atoll_test
