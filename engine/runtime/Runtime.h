#pragma once
// The headless runtime: owns the world of objects and scenes, the frame loop and the engine
// systems. Step(dt) runs exactly one frame in the order engine/README.md writes down.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/World.h"

namespace engine {

struct RuntimeOptions {
    std::optional<std::filesystem::path> dataDir;       // persistent data folder
    std::optional<std::filesystem::path> resourcesDir;  // shipped data folder
    std::optional<std::uint64_t> seed;                  // random seed; a fixed default otherwise
    float fixedDeltaTime = 0.02f;
    bool headless = true;
    std::optional<std::filesystem::path> screenshotDir;  // where scripted screenshots go
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    World& world() { return *world_; }
    const RuntimeOptions& options() const { return options_; }

    template <class T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        order_.push_back(owned.get());
        systems_.emplace(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Loads the first scene at once (before any frame), as the platform does at launch.
    bool Boot(const std::string& firstScene);
    // One frame of `dt` real seconds.
    void Step(float dt);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    // Runs the quit steps once: every component's OnApplicationQuit, then Application's quitting
    // listeners, then the preferences are saved.
    void Quit();
    bool hasQuit() const { return quit_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    void Pause(bool paused);

private:
    void RunPhase(FramePhase phase);

    RuntimeOptions options_;
    std::unique_ptr<World> world_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> order_;
    EventToken sceneChangedToken_ = 0;
    bool quit_ = false;
    bool quitRequested_ = false;
};

// Process-level services of the platform.
class Application {
public:
    // Asks the runtime to quit after the current frame.
    static void Quit();
    static Event<>& quitting();
    static std::filesystem::path persistentDataPath();
    // Hands an address to the platform; the desktop front end opens a browser, headless runs log it.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static bool isHeadless();
    // The build's version ("0.1.0"), set by the build system.
    static const char* version();
};

}  // namespace engine
