// The game executable: parses the command line, boots the first scene and runs the frame loop,
// in a window where a display is available (real time, vsync), otherwise headless with a fixed step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "app/PacedWallClock.h"
#include "app/TopLevel.h"
#include "content/AutoplayChain.h"
#include "content/Autoplay.h"
#include "content/SceneBuilders.h"
#include "content/Scenes.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UIScript.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/LoadingScreen.h"

#ifdef ATOLL_HAVE_WINDOW
#include "engine/platform/sdl/SdlFrontEnd.h"
#endif
#ifdef ATOLL_DEVELOPER
#include "tools/cheats/GodMode.h"
#endif

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A headless run without --frames stops after a minute of game time; with --autoplay it quits
// when the chain has played, and the cap only guards against a chain that never ends.
constexpr long kDefaultHeadlessFrames = 3600;
constexpr long kDefaultAutoplayFrames = 200'000;
// A screenshot without --frames is taken once the first scene has had a second to settle.
constexpr long kDefaultScreenshotFrames = 60;
// Longest real frame fed to the game: a stall (a debugger, a dragged window) is not a time jump.
constexpr float kMaxFrameSeconds = 0.1f;
// Where vsync is not honoured (virtual displays, some drivers) frames are held to 60 a second.
constexpr auto kMinFrameDuration = std::chrono::microseconds(16'667);

// A seed from the operating system, so that bases drawn at random differ from launch to launch.
std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

engine::RuntimeOptions MakeRuntimeOptions(const app::Options& o, bool headless) {
    engine::RuntimeOptions ro;
    if (o.dataDir) ro.dataDir = *o.dataDir;
    if (o.resources) ro.resourcesDir = *o.resources;
    ro.seed = o.seed;
    ro.headless = headless;
    if (o.screenshotDir) ro.screenshotDir = *o.screenshotDir;
    return ro;
}

// Boots the first scene and, when asked, starts the scripted way in and then the chain;
// `chainFinished` is set once the chain has played. A battle asked for on the command line is
// chosen before the loading scene picks its successor.
bool Boot(const app::Options& o, engine::Runtime& runtime, bool* chainFinished = nullptr) {
    engine::Debug::Log("[Atoll] random seed {0}", runtime.options().seed.value_or(0));
#ifdef ATOLL_DEVELOPER
    // Before anything reads a save or a preference: what is in memory would write over it.
    if (GodMode::ApplyPendingState()) engine::PlayerPrefs::DiscardUnsaved();
#endif
    if (o.battle) {
        GameStartType::SetSavedGameType(o.battle->gameType);
        GameStartType::SetSavedRewardType(o.battle->rewardType);
        GameStartType::SetCampaignMapIndex(o.battle->mission);
        LoadingScreen::SetFirstSceneOverride(content::GameSceneName);
    }
    if (!runtime.Boot(content::FirstScene())) return false;
    if (o.autoplay) {
        const bool battle = o.battle.has_value();
        engine::UIScriptPlayer& player = engine::UIScriptPlayer::Play(content::AutoplayScript(battle));
        player.onFinished.Add(player, [&player, &o, battle, chainFinished] {
            engine::Debug::Log("[Atoll] autoplay finished in \"{0}\" with {1} failed steps",
                               engine::SceneManager::GetActiveScene().name(), player.failures());
            // The home routines act on the home screens; a battle launch plays only a raid's battle.
            content::AutoplayChain& chain = content::AutoplayChain::Begin(
                o.autoplayEditor ? content::AutoplayChain::EditorRoutines()
                : battle         ? content::AutoplayChain::BattleRoutines()
                                 : content::AutoplayChain::Routines());
            // Pictures of the tour are what such a run is for; a window stops once they are taken.
            if (o.screenshotDir && !engine::Application::isHeadless()) chain.onFinished.Add([] { engine::Application::Quit(); });
            if (chainFinished) chain.onFinished.Add([chainFinished] { *chainFinished = true; });
        });
    }
    return true;
}

int RunHeadless(const app::Options& o) {
    // Set before anything reads the calendar; the window keeps the system clock.
    auto clock = std::make_shared<app::PacedWallClock>(engine::Clock::Wall().UtcNowMicros());
    engine::Clock::SetWall(clock);
    engine::Runtime runtime(MakeRuntimeOptions(o, true));
    // The screen of a portrait phone, as a window would be: the screens are laid out for one.
    engine::Screen::SetSize(o.width, o.height);
    return app::RunToTheEnd(runtime, [&] {
        content::RegisterScenes(runtime.world());
        engine::Debug::Log("[Atoll] headless run, first scene \"{0}\"", content::FirstScene());
        if (!Boot(o, runtime)) return 1;
        const long cap = o.frames.value_or(o.autoplay ? kDefaultAutoplayFrames : kDefaultHeadlessFrames);
        long frames = 0;
        while (frames < cap && !runtime.hasQuit()) {
            clock->Advance(kStep);
            runtime.Step(kStep);
            ++frames;
        }
        runtime.Quit();
        engine::Debug::Log("[Atoll] quit after {0} frames", frames);
        return 0;
    });
}

#ifdef ATOLL_HAVE_WINDOW
int RunWindow(const app::Options& o, engine::SdlFrontEnd& window, engine::Runtime& runtime) {
    window.Attach(runtime);
    content::RegisterScenes(runtime.world());
    engine::Debug::Log("[Atoll] window {0}x{1}, first scene \"{2}\" (F3: frame times)", window.drawableWidth(),
                       window.drawableHeight(), content::FirstScene());
    bool chainFinished = false;
    if (!Boot(o, runtime, &chainFinished)) return 1;
    // With --autoplay the picture is taken once the chain has played, or at --frames if sooner.
    const bool shotAfterChain = o.screenshot && o.autoplay;
    const long frames = o.frames.value_or(o.screenshot && !shotAfterChain ? kDefaultScreenshotFrames : 0);
    int status = 0;
    long frame = 0;
    long framesSinceChain = 0;
    auto last = std::chrono::steady_clock::now();
    while (!runtime.hasQuit()) {
        if (!window.PumpEvents(runtime)) break;
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1e-4f, kMaxFrameSeconds);
        last = now;
        runtime.Step(dt);
        window.RecordFrameTime(dt);
        ++frame;
        if (chainFinished) ++framesSinceChain;
        const bool lastFrame = (frames > 0 && frame >= frames) ||
                               (shotAfterChain && framesSinceChain > content::AutoplayChain::QuitDelayFrames);
        // Taken before the overlay is drawn, so pictures show the game alone.
        if (lastFrame && o.screenshot && !window.CaptureScreenshot(*o.screenshot)) status = 1;
        window.Present();
        if (lastFrame) break;
        const auto spent = std::chrono::steady_clock::now() - now;
        if (spent < kMinFrameDuration) std::this_thread::sleep_for(kMinFrameDuration - spent);
    }
    runtime.Quit();
    engine::Debug::Log("[Atoll] quit after {0} frames", frame);
    return status;
}
#endif

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "atoll: %s\n%s", parsed.error.c_str(), app::Usage());
        return 2;
    }
    app::Options& o = parsed.options;
    if (!o.seed) o.seed = SystemSeed();
    if (o.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    // Without its data the game can only idle on an empty screen: a broken install is said so at
    // once, before anything is written.
    const std::filesystem::path resources = o.resources ? std::filesystem::path(*o.resources) : engine::Resources::DefaultRoot();
    if (std::error_code ec; !std::filesystem::is_directory(resources, ec)) {
        std::fprintf(stderr,
                     "atoll: the resources folder \"%s\" does not exist; the game's data folder is needed "
                     "(--resources DIR)\n",
                     resources.string().c_str());
        return 1;
    }
    if (o.screenshotDir) {
        std::error_code error;
        std::filesystem::create_directories(*o.screenshotDir, error);
        if (error) {
            std::fprintf(stderr, "atoll: cannot make the folder %s: %s\n", o.screenshotDir->c_str(), error.message().c_str());
            return 1;
        }
    }
#ifdef ATOLL_HAVE_WINDOW
    if (!o.headless && engine::SdlFrontEnd::DisplayAvailable()) {
        std::string error;
        engine::WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        // The runtime comes first so the window's Screen size lands in it; the window goes first.
        engine::Runtime runtime(MakeRuntimeOptions(o, false));
        if (auto window = engine::SdlFrontEnd::Create(wo, error))
            return app::RunToTheEnd(runtime, [&] { return RunWindow(o, *window, runtime); });
        engine::Debug::LogWarning("[Atoll] no window ({0}); running headless", error);
    }
#endif
    if (o.screenshot || o.screenshotDir) {
        std::fprintf(stderr, "atoll: %s needs a window, and %s\n", o.screenshot ? "--screenshot" : "--screenshot-dir",
                     o.headless ? "--headless was given" : "no display is available");
        return 1;
    }
    return RunHeadless(o);
}

}  // namespace

int main(int argc, char** argv) {
    // Failures before a runtime exists (or after it is gone) have no save to flush.
    try {
        return Main(argc, argv);
    } catch (...) {
        std::fprintf(stderr, "atoll: %s\n", engine::detail::DescribeException(std::current_exception()).c_str());
        return 1;
    }
}
