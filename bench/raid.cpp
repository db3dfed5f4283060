// The headless player's raid, as the game plays it, timed from the battle scene's load to the
// result panel: game seconds played per second of wall time. Goal: x_realtime at least 50 in
// release (a 180 s battle in under 3.6 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/Analytic.h"
#include "content/AutoplayChain.h"
#include "content/Scenes.h"
#include "content/raid/RaidAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"

namespace {

namespace fs = std::filesystem;
// Plays whole raids in fixed steps of 1/60 s and relates the game time played to the wall time
// spent. Each iteration gets an empty data folder, clears the process-wide state, boots the game
// and prepares the profile with the benchmark clock paused. The battle then runs until a result
// panel shows or the step limit is reached. The ratio comes from sums kept across iterations, not
// from the library's own timing.
constexpr float Step = 1.0f / 60.0f;

std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }

bool ResultShown() {
    return engine::UIScript::Find("GameCanvas/WinPanel") || engine::UIScript::Find("GameCanvas/LosePanel");
}

void BM_Raid(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The counter gives each iteration its own folder and is the divisor for game_seconds
        // afterwards: three iterations use 0, 1 and 2 and leave it at 3.
        const fs::path data = fs::temp_directory_path() / ("atoll-bench-raid-" + std::to_string(run++));
        fs::remove_all(data);
        fs::create_directories(data);
        // The temporary stream closes at the end of this statement, so the preferences are on disk
        // before the runtime is created over this folder.
        std::ofstream(data / "prefs.json") << R"({"int":{"complete_tutorial":1,"privacy_accepted":1}})";
        Scriptables::Forget();
        Configs::Reset();
        Analytics::Analytic::ResetForTests();
        Analytics::Analytic::UseProvidersForTests({});
        {
            engine::RuntimeOptions options;
            options.dataDir = data;
            options.seed = 41;
            engine::Runtime runtime(options);
            engine::Screen::SetSize(540, 960);
            content::RegisterScenes(runtime.world());
            runtime.Boot(content::FirstScene());
            // Allows at most 600 steps, 10 game seconds, for reaching StartScene.
            for (int i = 0; i < 600 && Scene() != "StartScene"; ++i) runtime.Step(Step);
            if (auto profile = PlayerData::Registered()) content::raid::SetUpRaid(*profile);
            GameStartType::SetSavedGameType(GameType::Usual);
            engine::SceneManager::LoadScene("Game");
            state.ResumeTiming();

            const auto begin = std::chrono::steady_clock::now();
            // The start time is read after this step, so its wall time counts against the ratio
            // but its game time does not.
            runtime.Step(Step);
            const double start = engine::Time::time();
            content::AutoplayChain::Begin({{"Raid", [](content::AutoplayChain&) { return content::raid::RaidBattle(); }}});
            // The cap is 15,600 steps, or 260 game seconds, so a battle without a result still
            // ends.
            for (int i = 0; i < 60 * 260 && !ResultShown(); ++i) runtime.Step(Step);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            gameSeconds += engine::Time::time() - start;

            // Pausing before the brace keeps the runtime's destruction untimed, and the brace ends
            // the runtime before its folder is deleted.
            state.PauseTiming();
        }
        Scriptables::Forget();
        Analytics::Analytic::ResetForTests();
        fs::remove_all(data);
        // The next pass starts with PauseTiming, which needs a running timer.
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(run);
    state.counters["x_realtime"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_Raid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
