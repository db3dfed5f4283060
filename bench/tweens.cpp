// One frame of the tween system with 2,000 live move tweens (the goal is well under 2 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

static void BM_StepMoveTweens(benchmark::State& state) {
    Debug::SetTerminalOutput(false);
    const int count = static_cast<int>(state.range(0));
    Runtime runtime;
    runtime.world().RegisterScene("Bench", [](Scene&) {});
    runtime.Boot("Bench");
    std::vector<Transform*> movers;
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("mover");
        movers.push_back(&go.transform());
        // Endless yoyo loops keep every tween live for the whole run.
        tween::Move(go.transform(), {static_cast<float>(i), 5, 0}, 2.0f).SetLoops(-1, tween::LoopType::Yoyo);
    }
    tween::TweenSystem& system = tween::System();
    system.Step(tween::UpdateType::Normal, 1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        system.Step(tween::UpdateType::Normal, 1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(movers.back()->position());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepMoveTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);
