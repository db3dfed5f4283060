/*
 * Outside the Animation phase nothing happens; within it, registered animators that are inactive
 * are skipped and the others step by their own mode's delta.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::Animation) return;
    animators_.ForEach([](Animator& animator) {
        if (!animator.isActiveAndEnabled()) return;
        animator.Update(animator.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

}  // namespace engine
