#include "engine/particles/ParticleSystemUpdate.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleSystemUpdate::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::Animation) return;
    systems_.ForEach([](ParticleSystem& s) {
        if (s.isActiveAndEnabled()) s.Simulate(s.main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
    // After every system has stepped, so a parent sees this frame's state of its children.
    systems_.ForEach([](ParticleSystem& s) {
        if (s.isActiveAndEnabled()) s.TryFinish();
    });
}

}  // namespace engine
