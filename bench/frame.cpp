// One frame of the engine with 10,000 stepped components and 1,000 routines waiting on time,
// and the resident memory of a headless demo run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/runtime/Runtime.h"

namespace {

class Ticker : public engine::Component {
public:
    float value = 0.0f;
    // Next to no work, so the frame time is mostly the engine's own cost of calling the
    // components.
    void Update() override { value += 1.0f; }
};

engine::Routine Waiter() {
    // Never returns, so the routine count stays up. At 60 steps a second a routine wakes about
    // once in 600 frames, and as all start together they come due together; the other frames pay
    // only for the waiting.
    for (;;) co_await engine::Seconds(10.0f);
}

void BM_FrameWithTickersAndRoutines(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    engine::Runtime rt;
    rt.world().RegisterScene("Bench", [](engine::Scene&) {
        for (int i = 0; i < 100; ++i) {
            auto& group = engine::GameObject::Create("group");
            for (int j = 0; j < 100; ++j) group.AddComponent<Ticker>();
        }
    });
    rt.Boot("Bench");
    // One more Ticker, to own the routines, which makes the 10,001 components reported below.
    auto& host = engine::GameObject::Create("host").AddComponent<Ticker>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(Waiter());
    rt.Step(1.0f / 60.0f);
    for (auto _ : state) rt.Step(1.0f / 60.0f);
    state.counters["components"] = 10001;
    state.counters["routines"] = static_cast<double>(rt.world().routines().Count());
}
BENCHMARK(BM_FrameWithTickersAndRoutines)->Unit(benchmark::kMicrosecond);

// Reads the peak, not the current, resident size of the whole process, so benchmarks run earlier
// in it count too. The number follows the 6-character key, and stol skips the blanks and stops
// before the unit: 65536 there becomes 64 MiB in the counter. Gives -1 where the entry cannot be
// found.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void BM_HeadlessDemoResidentMemory(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    for (auto _ : state) {
        engine::Runtime rt;
        content::RegisterScenes(rt.world());
        rt.Boot(content::FirstScene());
        rt.RunFrames(600);
        rt.Quit();
    }
    // Goal: under 64 MB resident for the whole process.
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}
// One iteration is enough, as the peak cannot fall between runs.
BENCHMARK(BM_HeadlessDemoResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
