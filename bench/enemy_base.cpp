// Enemy bases on the shipped data. BM_PlanRaidBase: the plan of a Usual base (every rule and
// draw, no objects) at player levels 0, 4 and 9; goal under 1 ms. BM_GenerateBase: the whole
// Generate in a battle scene (plan, placing every object, the physics step and the graph
// rescan) of a Usual base at level 9 and of the largest mission; goal under 16 ms, one frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle/units/Entities.h"
#include "battle/units/VFXPool.h"
#include "campaign/Campaign.h"
#include "campaign/EnemyBaseGenerator.h"
#include "campaign/EnemyBasePlan.h"
#include "content/battle/BattleGraphs.h"
#include "content/catalogues/Catalogues.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";

// A runtime over the shipped data with the game's data assets registered.
struct BenchGame {
    BenchGame() {
        engine::Debug::SetTerminalOutput(false);
        options.dataDir = std::filesystem::temp_directory_path() / "atoll-bench-enemy-base";
        options.resourcesDir = kData;
        options.seed = 7;
        runtime = std::make_unique<engine::Runtime>(options);
        Configs::Reset();
        Scriptables::Register(content::ScriptablesList());
    }
    ~BenchGame() {
        runtime.reset();
        Scriptables::Forget();
        Configs::Reset();
        std::filesystem::remove_all(*options.dataDir);
    }
    engine::RuntimeOptions options;
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_PlanRaidBase(benchmark::State& state) {
    BenchGame game;
    const int level = static_cast<int>(state.range(0));
    const auto buildings = content::MakeBuildingsInfo();
    const auto units = content::MakeEntitiesInfo();
    EnemyBasePlan::Catalogue catalogue{
        [&](BuildingType type, int l) { return static_cast<bool>(buildings->GetTemplate(type, l)); },
        [&](UnitType type) { return units->GetUnitInfo(type).has_value(); }, [](PropType) { return true; }};
    EnemyBasePlan::Settings settings;
    settings.playerLevel = level;
    settings.playerSquadsCount = 2 + 2 * level;  // a player who keeps the ships full
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random::InitState(seed++);
        EnemyBasePlan plan(settings, catalogue);
        plan.BuildUsual(level, level);
        plan.Finish();
        benchmark::DoNotOptimize(plan.LayoutHash());
    }
}
BENCHMARK(BM_PlanRaidBase)->Arg(0)->Arg(4)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_GenerateBase(benchmark::State& state) {
    BenchGame game;
    const bool campaign = state.range(0) == 1;
    game.runtime->world().RegisterScene("Island", [](engine::Scene&) {
        content::LayBattleGraphs(content::kBattleGraphSize, content::kBattleGraphSize, {0.5f, 0.0f, 0.5f});
        engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
        engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
    });
    const int lastMission = static_cast<int>(Campaign::SortedVillagesData().size()) - 1;
    GameStartType::SetSavedGameType(campaign ? GameType::Campaign : GameType::Usual);
    GameStartType::SetCampaignMapIndex(lastMission);
    const auto profile = Scriptables::GetScriptable<PlayerData>();
    profile->Xp().SetValue(1'000'000);  // the last level
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.runtime->world().LoadSceneNow("Island");
        auto& host = engine::GameObject::Create("EnemyBaseGenerator");
        auto& generator = host.AddComponent<EnemyBaseGenerator>();
        generator._generateOnStart = false;
        generator.buildingsInfo = Scriptables::GetScriptable<BuildingsInfo>();
        generator.unitsInfo = Scriptables::GetScriptable<EntitiesInfo>();
        generator.battleProps = Scriptables::GetScriptable<BattleProps>();
        generator.playerData = profile;
        state.ResumeTiming();
        generator.Generate();
        state.PauseTiming();
        placed = static_cast<int>(generator.Plan().Placements().size());
        game.runtime->Step(1.0f / 60.0f);  // the units' and buildings' start steps, outside the measure
        state.ResumeTiming();
    }
    state.counters["placements"] = placed;
    GameStartType::SetSavedGameType(GameType::Usual);
}
BENCHMARK(BM_GenerateBase)->Arg(0)->Arg(1)->ArgName("campaign")->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
