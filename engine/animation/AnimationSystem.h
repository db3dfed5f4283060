#pragma once
// Advances every enabled Animator once a frame in FramePhase::Animation (after Update, routines
// and tweens, before LateUpdate), in the order they were enabled, by the frame's scaled time or,
// for AnimatorUpdateMode::UnscaledTime, its real time.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void OnPhase(FramePhase phase, Runtime& runtime) override;
    std::size_t Count() const;

private:
    std::vector<Ref<Animator>> animators_;  // unregistered entries are reset and swept after a pass
    bool stepping_ = false;
};

}  // namespace engine
