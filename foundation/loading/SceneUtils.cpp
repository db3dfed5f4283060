#include "foundation/loading/SceneUtils.h"

#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"

namespace {
// One event per runtime, so listeners of an earlier run are not called by the next.
class SceneUtilsEvents : public engine::EngineSystem {
public:
    engine::Event<> sceneChanged;
};
}  // namespace

engine::Event<>& SceneUtils::OnSceneChanged() { return engine::Runtime::Current().System<SceneUtilsEvents>().sceneChanged; }

void SceneUtils::Awake() {
    Singleton<SceneUtils>::Awake();
    if (IsDuplicate()) return;
    unloadedToken_ = engine::SceneManager::sceneUnloaded().Add([this](const engine::Scene& scene) { previousScene_ = scene.name(); });
    loadedToken_ = engine::SceneManager::sceneLoaded().Add([](const engine::Scene&, engine::LoadSceneMode) {
        if (OnSceneChanged().Count() > 0) OnSceneChanged().Invoke();
    });
}

void SceneUtils::OnDestroy() {
    // The handlers capture this component, so they go with it; a boot object lives all run anyway.
    if (engine::World::HasCurrent()) {
        engine::SceneManager::sceneUnloaded().Remove(unloadedToken_);
        engine::SceneManager::sceneLoaded().Remove(loadedToken_);
    }
    Singleton<SceneUtils>::OnDestroy();
}
