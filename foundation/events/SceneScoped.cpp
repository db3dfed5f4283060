#include "foundation/events/SceneScoped.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace SmartValues {
namespace {

// Never destroyed, so static events that die at exit can still unregister.
std::vector<SceneScoped*>& Registry() {
    static auto* registry = new std::vector<SceneScoped*>();
    return *registry;
}

bool g_joined = false;  // a SceneScopedSystem lives in the current runtime

}  // namespace

SceneScoped::SceneScoped() {
    Registry().push_back(this);
    JoinRuntime();
}

SceneScoped::~SceneScoped() {
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

void SceneScoped::JoinRuntime() {
    if (g_joined || !engine::Runtime::HasCurrent()) return;
    engine::Runtime::Current().System<SceneScopedSystem>();
}

void SceneScoped::ClearAll() {
    // A copy: a Clear may create or destroy other scene-scoped objects.
    const std::vector<SceneScoped*> snapshot = Registry();
    for (SceneScoped* item : snapshot) {
        const auto& registry = Registry();
        if (std::find(registry.begin(), registry.end(), item) != registry.end()) item->Clear();
    }
}

std::size_t SceneScoped::RegisteredCount() { return Registry().size(); }

SceneScopedSystem::SceneScopedSystem() { g_joined = true; }

SceneScopedSystem::~SceneScopedSystem() {
    g_joined = false;
    // The runtime's scenes are gone; their listeners must not be called by the next one.
    SceneScoped::ClearAll();
}

void SceneScopedSystem::OnSceneChanged(engine::Runtime&) { SceneScoped::ClearAll(); }

}  // namespace SmartValues
