// One logic frame of a wide fight in place: 150 units a side (melee, splashing melee and
// splashing ranged in equal thirds) with animators, effect binders and pooled effects, their
// health raised so none dies. Goal: mean frame under 0.8 ms in release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "battle/units/Entities.h"
#include "battle/units/VFXPool.h"
#include "content/battle/BattleCatalogue.h"
#include "content/battle/BattleSandbox.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/TitanStorage.h"

namespace {

constexpr float Step = 1.0f / 60.0f;

void BM_CombatFrame(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    const auto data = std::filesystem::temp_directory_path() / "atoll-bench-battle";
    engine::RuntimeOptions options;
    options.dataDir = data;
    options.seed = 7;
    engine::Runtime rt(options);
    Scriptables::Register({content::MakeSidedData(), content::MakeEntitiesInfo(), content::MakeBuildingsInfo()});
    rt.world().RegisterScene("Drill", [](engine::Scene&) {
        engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
        engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
    });
    rt.Boot("Drill");
    content::battle::SpawnCombatDrill(50);
    rt.Step(Step);
    content::battle::SetEveryUnitsHealth(1'000'000'000);
    // Warm: calibrations done, every pooled effect made.
    rt.RunFrames(600, Step);
    const std::size_t warmPool = VFXPool::Instance().CreatedCount();

    double worst = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        rt.Step(Step);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        worst = std::max(worst, ms);
        ++frames;
    }
    state.counters["units"] = 300;
    state.counters["worst_ms"] = worst;
    state.counters["pool_instances"] = static_cast<double>(VFXPool::Instance().CreatedCount());
    state.counters["pool_growth_after_warmup"] = static_cast<double>(VFXPool::Instance().CreatedCount() - warmPool);
    Scriptables::Forget();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
