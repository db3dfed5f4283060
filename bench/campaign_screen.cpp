// The campaign screen's two hot paths: Show of an eight-mission chapter, buttons destroyed and
// made again and the progress bar filled (goal: under 1 ms), and paying one level with a chest,
// its currencies through the kept record, the roll and the cards (goal: under 2 ms wall time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "army/ArmyStores.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignScreen.h"
#include "campaign/LevelRewardPanel.h"
#include "content/UIBuild.h"
#include "content/army/ArmyTemplates.h"
#include "content/campaign/CampaignScreenContent.h"
#include "content/catalogues/Catalogues.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/profile/PlayerData.h"

namespace {

// The shipped data (two chapters of eight missions), a throw-away folder and a canvas.
struct Game {
    Game() {
        engine::Debug::SetTerminalOutput(false);
        folder = std::filesystem::temp_directory_path() / "atoll-bench-campaign";
        std::filesystem::remove_all(folder);
        engine::RuntimeOptions options;
        options.dataDir = folder;
        options.resourcesDir = ATOLL_SOURCE_DIR "/data";
        options.seed = 6;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register(content::ScriptablesList());
        ArmyStores::Create();
        canvas = &content::ui::Canvas("StartCanvas");
        engine::UI::CreateUIObject("SafeArea", &canvas->transform()).AddComponent<SafeAreaSingletone>();
    }
    ~Game() {
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    engine::GameObject* canvas = nullptr;
};

void BM_ShowEightMissionChapter(benchmark::State& state) {
    Game game;
    Campaign::SetLastCompletedCampaignIndex(3);
    CampaignScreen& screen = content::campaign::BuildCampaignScreen(game.canvas->transform(), nullptr);
    screen.gameObject().SetActive(true);
    game.Frames(3);
    if (Campaign::GetChapter(CampaignScreen::ChapterToShow()).size() != 8) state.SkipWithError("the chapter shown has not 8 missions");
    for (auto _ : state) {
        screen.Show();
        // The frame the game runs between two Shows (layouts, the scroll): not the goal's.
        state.PauseTiming();
        game.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowEightMissionChapter)->Unit(benchmark::kMicrosecond);

void BM_PayOneLevelWithAChest(benchmark::State& state) {
    Game game;
    engine::GameObject& holder = engine::UI::CreateUIObject("LevelUp", &game.canvas->transform());
    engine::GameObject& panel = engine::UI::CreateUIObject("Panel", &holder.transform());
    engine::GameObject& cards = engine::UI::CreateUIObject("Cards", &panel.transform());
    auto& rewards = holder.AddComponent<LevelRewardPanel>();
    rewards._panel = &panel;
    rewards._contentHandler = &cards.transform();
    rewards._levelRewardCard = content::army::LevelRewardCardTemplate();
    // Level index 3 pays Coins, Boards, Gems and a LargeBox; the tutorial is not done, so
    // closing plays no opening.
    PlayerData::Registered()->Xp().SetValue(Configs::Instance().GetConfigColumnInt(PlayerData::ExpTable, 1).at(3));
    if (!Configs::Instance().GetLevelChest(3)) state.SkipWithError("level index 3 has no chest");
    for (auto _ : state) {
        rewards.GetReward(3);
        state.PauseTiming();
        rewards.Close();
        game.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayOneLevelWithAChest)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
