#pragma once
// The scene's pool of particle effects by template: hit flashes, trails and swing effects are
// reused instead of made for every attack. An instance is in use (active, maybe parented) or idle
// in its template's list (inactive, unparented); the pool never destroys one and grows only
// until the busiest moment's effects are warm.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/IParticleSystemStoppedReceiver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "foundation/core/Singleton.h"

class VFXPool : public Quenth::Singleton<VFXPool> {
public:
    static constexpr const char* ClassName = "VFXPool";

    // The oldest idle instance of the template, placed and activated, or a new one. Nothing for an
    // empty template or one whose root has no particle system (logged).
    engine::ParticleSystem* Get(const engine::Template& effect, const engine::Vector3& position,
                                const engine::Quaternion& rotation);
    // Detaches, deactivates and parks the instance; an instance already idle does nothing.
    void Release(engine::ParticleSystem& instance, const engine::Template& effect);

    std::size_t IdleCount(const engine::Template& effect) const;
    // Instances made so far, of every template.
    std::size_t CreatedCount() const { return created_; }

private:
    // Keyed by the template's id, which its copies share.
    std::unordered_map<engine::TemplateId, std::vector<engine::Ref<engine::ParticleSystem>>> _pool;
    std::size_t created_ = 0;
};

// On every instance the pool makes: hands it back when its effect stops.
class ReturnToPool : public engine::Component, public engine::IParticleSystemStoppedReceiver {
public:
    engine::Ref<engine::ParticleSystem> system;
    engine::Template original;

    void Start() override;
    void OnParticleSystemStopped() override;
};
