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
    engine::SceneManager::sceneUnloaded().Add(*this, [this](const engine::Scene& scene) { previousScene_ = scene.name(); });
    engine::SceneManager::sceneLoaded().Add(*this, [](const engine::Scene&, engine::LoadSceneMode) {
        OnSceneChanged().InvokeGuarded();
    });
}
