#pragma once
// Advances every enabled Animator once a frame in FramePhase::Animation (after Update, routines
// and tweens, before LateUpdate), in the order they were enabled, by the frame's scaled time or,
// for AnimatorUpdateMode::UnscaledTime, its real time.
#include "engine/animation/RegisteredList.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    void Register(Animator& animator) { animators_.Add(animator); }
    void Unregister(Animator& animator) { animators_.Remove(animator); }
    void OnPhase(FramePhase phase, Runtime& runtime) override;
    std::size_t Count() const { return animators_.Count(); }

private:
    RegisteredList<Animator> animators_;
};

}  // namespace engine
