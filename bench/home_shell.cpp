// The home scene's per-frame cost, headless: a frame at rest on the main screen, a frame while
// the strip slides between two screens, and building the frame's draw list (which holds only
// the screens in view).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/DrawListBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/ScreensScroll.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Brings the game to its home scene before any timing starts; each benchmark builds its own, so
// none inherits another's scene or saved data.
struct HomeBench {
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> rt;

    HomeBench() {
        engine::Debug::SetTerminalOutput(false);
        // mkdtemp writes the unique ending over the X's in place, so the pattern has to be a
        // mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "atoll-bench-home-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::RuntimeOptions options;
        options.dataDir = folder;
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        rt = std::make_unique<engine::Runtime>(options);
        engine::Screen::SetSize(1080, 1920);
        content::RegisterScenes(rt->world());
        // Set once the runtime exists but before Boot, so the start-up scenes find it already
        // stored.
        engine::PlayerPrefs::SetInt("privacy_accepted", 1);
        rt->Boot(content::FirstScene());
        // Steps through start-up until the home scene is active, for at most 600 frames, or ten
        // simulated seconds. The ten frames after it let the new scene settle.
        for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name() != "StartScene"; ++i) rt->Step(kStep);
        rt->RunFrames(10, kStep);
    }
    ~HomeBench() {
        // The runtime goes first because its data folder is the one removed next. The error code
        // keeps a failed removal from throwing out of the destructor.
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_HomeFrameAtRest(benchmark::State& state) {
    HomeBench bench;
    for (auto _ : state) bench.rt->Step(kStep);
}
BENCHMARK(BM_HomeFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameDuringASlide(benchmark::State& state) {
    HomeBench bench;
    ScreensScroll& strip = ScreensScroll::Instance();
    int to = 1;
    for (auto _ : state) {
        // A new slide begins as soon as the last has ended, so the timed frames fall within
        // slides; starting one is not timed. The target alternates, as 4 - 1 = 3 and 4 - 3 = 1.
        if (!strip.IsMoving()) {
            state.PauseTiming();
            strip.MoveToScreen(to);
            to = 4 - to;  // between the army and the village screens
            state.ResumeTiming();
        }
        bench.rt->Step(kStep);
    }
}
BENCHMARK(BM_HomeFrameDuringASlide)->Unit(benchmark::kMicrosecond);

void BM_HomeDrawList(benchmark::State& state) {
    HomeBench bench;
    engine::FrameDrawList list;
    // No frame is stepped here, so each pass builds the list from the same scene state, and the
    // quad count read afterwards is that of the last build.
    for (auto _ : state) {
        engine::DrawListBuilder::Build(list);
        benchmark::DoNotOptimize(list.uiVertices.data());
    }
    state.counters["quads"] = static_cast<double>(list.uiQuadCount());
}
BENCHMARK(BM_HomeDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
