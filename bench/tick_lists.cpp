// One frame of the central tick pass with 10,000 enabled MonoUpdateable components.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/MonoUpdateable.h"

namespace {

// Times whole runtime steps with 10,000 ticking components, once with a steady list and once with
// 100 members disabled and enabled again before each frame. Booting builds the scene and one step
// runs untimed, so first-frame work stays out of both loops. The steady case puts 100 components
// on each of 100 objects, while the churn case gives each its own.
class Ticker : public Quenth::MonoUpdateable {
public:
    float value = 0.0f;
    void Tick() override { value += 1.0f; }
};

void BM_FrameWithTickingMembers(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    engine::Runtime rt;
    rt.world().RegisterScene("Bench", [](engine::Scene&) {
        for (int i = 0; i < 100; ++i) {
            auto& group = engine::GameObject::Create("group");
            for (int j = 0; j < 100; ++j) group.AddComponent<Ticker>();
        }
    });
    rt.Boot("Bench");
    rt.Step(1.0f / 60.0f);
    for (auto _ : state) rt.Step(1.0f / 60.0f);
    state.counters["members"] = static_cast<double>(Quenth::MonoUpdater::Instance().monoUpdateables.Count());
}
BENCHMARK(BM_FrameWithTickingMembers)->Unit(benchmark::kMicrosecond);

// Members leaving and joining every frame, so the holes are closed each pass.
void BM_FrameWithChurn(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    engine::Runtime rt;
    rt.world().RegisterScene("Bench", [](engine::Scene&) {
        for (int i = 0; i < 10'000; ++i) engine::GameObject::Create("ticker").AddComponent<Ticker>();
    });
    rt.Boot("Bench");
    rt.Step(1.0f / 60.0f);
    std::vector<Ticker*> some;
    for (auto* root : rt.world().GetActiveScene().GetRootGameObjects())
        if (auto* t = root->GetComponent<Ticker>(); t && some.size() < 100) some.push_back(t);
    for (auto _ : state) {
        // All 100 are disabled before the first is enabled again, so they are out together rather
        // than one at a time. The toggling is timed along with the frame.
        for (Ticker* t : some) t->SetEnabled(false);
        for (Ticker* t : some) t->SetEnabled(true);
        rt.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
