/*
 * Lends out particle systems by template and takes them back once their effects end. Get reuses an
 * idle instance or instantiates one and gives it a ReturnToPool that remembers the template. When
 * the particles stop, that component passes the instance to Release, which parks it under the
 * template's id for a later Get.
 */
#include "battle/units/VFXPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

engine::ParticleSystem* VFXPool::Get(const engine::Template& effect, const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
    if (!effect) return nullptr;
    if (auto it = _pool.find(effect.id); it != _pool.end()) {
        auto& idle = it->second;
        while (!idle.empty()) {
            // Copied before the erase, which would leave a reference to the front element
            // dangling.
            engine::Ref<engine::ParticleSystem> next = idle.front();
            idle.erase(idle.begin());
            // An idle instance destroyed meanwhile (with its scene part) is dropped.
            if (engine::ParticleSystem* system = next.Get()) {
                system->transform().SetPositionAndRotation(position, rotation);
                system->gameObject().SetActive(true);
                return system;
            }
        }
    }
    engine::GameObject& object = engine::Instantiate(effect, position, rotation);
    auto* system = object.GetComponent<engine::ParticleSystem>();
    if (!system) {
        engine::Debug::LogError("[VFXPool] effect {0} has no particle system", effect.name);
        engine::Destroy(object);
        return nullptr;
    }
    ++created_;
    // The stop callback is what brings the instance back by itself; with another stop action it
    // would stay out until someone called Release.
    system->main.stopAction = engine::ParticleSystemStopAction::Callback;
    auto& back = object.AddComponent<ReturnToPool>();
    back.system = system;
    back.original = effect;
    object.SetActive(true);
    return system;
}

void VFXPool::Release(engine::ParticleSystem& instance, const engine::Template& effect) {
    auto& idle = _pool[effect.id];
    // An instance may be released by hand and again by its stop callback. Listed twice, it would
    // be handed to two callers at once.
    const bool parked = std::any_of(idle.begin(), idle.end(), [&](const auto& r) { return r.Get() == &instance; });
    if (parked) return;
    instance.transform().SetParent(nullptr);
    instance.gameObject().SetActive(false);
    idle.emplace_back(instance);
}

std::size_t VFXPool::IdleCount(const engine::Template& effect) const {
    auto it = _pool.find(effect.id);
    if (it == _pool.end()) return 0;
    // Destroyed instances stay in the list until Get reaches them, so only refs that still resolve
    // are counted.
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

void ReturnToPool::Start() {
    if (engine::ParticleSystem* s = system.Get()) s->main.stopAction = engine::ParticleSystemStopAction::Callback;
}

void ReturnToPool::OnParticleSystemStopped() {
    // The remembered template supplies the id, so the instance returns to the list it is looked up
    // in.
    if (engine::ParticleSystem* s = system.Get()) VFXPool::Instance().Release(*s, original);
}
