/*
 * Drives the engine frame by frame. Step advances the clocks, then runs the world's callbacks, its
 * routines and the systems' phases in a fixed order, with systems taking their turns in the order
 * they were created. A process-wide pointer names the one live Runtime; Application::Quit goes
 * through it to leave a request that Step acts on at the end of the frame. Exceptions thrown by a
 * system are logged, so the remaining systems still run.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
std::function<void(const std::string&)> g_urlOpener;

// Built on first use and shared by successive runtimes, so listeners can be added before one
// exists; ~Runtime clears them.
Event<>& Quitting() {
    static Event<> event;
    return event;
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_runtime) throw std::logic_error("Only one Runtime may exist at a time");
    g_runtime = this;
    Time::Reset();
    Time::SetFixedDeltaTime(options_.fixedDeltaTime);
    Random::InitState(options_.seed.value_or(0x5EED));
    // The data path must be set before the sweep below, which works on whatever folder is current.
    if (options_.dataDir) Files::SetPersistentDataPath(*options_.dataDir);
    if (options_.resourcesDir) Resources::SetRoot(*options_.resourcesDir);
    Files::SweepTemporaries(Files::PersistentDataPath());
    PlayerPrefs::DiscardUnsaved();
    world_ = std::make_unique<World>();
    sceneChangedToken_ = world_->activeSceneChanged.Add([this](const Scene&, const Scene&) {
        for (EngineSystem* s : order_) {
            try {
                s->OnSceneChanged(*this);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    });
}

Runtime::~Runtime() {
    // The world goes first, while the systems and g_runtime are still in place for code its
    // teardown runs. order_ holds raw pointers into systems_, so it is emptied before the systems
    // die.
    world_.reset();
    order_.clear();
    systems_.clear();
    Quitting().Clear();
    PlayerPrefs::DiscardUnsaved();
    Time::Reset();
    if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_runtime) throw std::logic_error("No Runtime exists");
    return *g_runtime;
}
bool Runtime::HasCurrent() { return g_runtime != nullptr; }

bool Runtime::Boot(const std::string& firstScene) { return world_->LoadSceneNow(firstScene); }

void Runtime::RunPhase(FramePhase phase) {
    // Indexed because OnPhase may call System<T>(), which appends to order_ and could invalidate
    // iterators; a system added this way still gets the current phase.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        try {
            order_[i]->OnPhase(phase, *this);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void Runtime::Step(float dt) {
    if (quit_) return;
    Time::State& t = Time::Mutable();
    dt = std::max(0.0f, dt);
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    // An exponential average: equal steps leave it exactly at the step.
    t.smoothUnscaledDeltaTime = t.smoothUnscaledDeltaTime < 0.0f ? dt : t.smoothUnscaledDeltaTime + (dt - t.smoothUnscaledDeltaTime) * 0.2f;
    t.unscaledTime += dt;
    t.realtime += dt;
    // Only scaled time is capped. With a maximum of 0.1 and a scale of 0.5, a step of 0.3 adds
    // 0.05 here but 0.3 to unscaledTime and realtime.
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunPhase(FramePhase::Input);
    // Fixed steps catch up with scaled time; a tiny tolerance keeps 0.02 s frames at one step each.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
        // With a fixed step of 0.02, a first frame of 0.05 makes two passes, to 0.04; the
        // remaining 0.01 counts towards the next frame.
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        world_->RunFixedUpdate();
        RunPhase(FramePhase::FixedStep);
        world_->routines().RunPhase(RoutinePhase::FixedStep);
        t.inFixedStep = false;
    }
    world_->RunStarts();
    RunPhase(FramePhase::EarlyUpdate);
    world_->RunUpdate();
    world_->routines().RunPhase(RoutinePhase::Frame);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    world_->RunLateUpdate();
    RunPhase(FramePhase::LateTweens);
    RunPhase(FramePhase::Render);
    world_->routines().RunPhase(RoutinePhase::EndOfFrame);
    RunPhase(FramePhase::EndOfFrame);
    world_->RunDeferredDestruction();
    world_->RunSceneLoads();
    // Checked last, so a request made during the frame lets its destruction and scene loads finish
    // first.
    if (quitRequested_) Quit();
}

void Runtime::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quit_; ++i) Step(dt);
}

void Runtime::RunFor(float seconds, float dt) {
    // The small subtraction absorbs rounding: a quotient of 60.00001 gives 60 frames, not 61,
    // while 60.5 still gives 61.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

void Runtime::Quit() {
    if (quit_) return;
    // Set before the callbacks, so a listener that calls Quit again returns at once. Saving comes
    // last to include preferences changed by those callbacks.
    quit_ = true;
    world_->RunApplicationQuit();
    Quitting().InvokeGuarded();
    PlayerPrefs::Save();
}

void Runtime::Pause(bool paused) { world_->RunApplicationPause(paused); }

void Application::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

Event<>& Application::quitting() { return Quitting(); }

std::filesystem::path Application::persistentDataPath() { return Files::PersistentDataPath(); }

void Application::OpenURL(const std::string& url) {
    if (g_urlOpener) {
        g_urlOpener(url);
        return;
    }
    Debug::Log("[Application] Open URL: {0}", url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { g_urlOpener = std::move(opener); }

bool Application::isHeadless() { return !Runtime::HasCurrent() || Runtime::Current().options().headless; }

const char* Application::version() {
#ifdef ATOLL_VERSION
    return ATOLL_VERSION;
#else
    return "0.0.0";
#endif
}

}  // namespace engine
