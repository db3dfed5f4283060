#pragma once
// The registry behind the scene-scoped events: every CleanAction and CleanValue registers here
// and is cleared at every change of the active scene (after the old scene's teardown, before
// the new scene is built), and when the runtime ends, so no listener outlives its scene.
//
// Static events exist before any runtime does, so the registry joins each runtime lazily: the
// first registration, listener or set made while a runtime runs installs an engine system whose
// scene-change hook (raised from SceneManager::activeSceneChanged) does the clearing.
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace SmartValues {

class SceneScoped {
public:
    SceneScoped();
    virtual ~SceneScoped();
    SceneScoped(const SceneScoped&) = delete;
    SceneScoped& operator=(const SceneScoped&) = delete;

    // Empties the event or resets the value.
    virtual void Clear() = 0;

    // Makes sure the running runtime (if any) clears the registry at its scene changes.
    static void JoinRuntime();
    // Clears every registered event and value, in registration order.
    static void ClearAll();
    static std::size_t RegisteredCount();
};

// Installed once per runtime by SceneScoped::JoinRuntime.
class SceneScopedSystem : public engine::EngineSystem {
public:
    SceneScopedSystem();
    ~SceneScopedSystem() override;
    void OnSceneChanged(engine::Runtime& runtime) override;
};

}  // namespace SmartValues
