#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) {
    for (const auto& a : animators_)
        if (a.Get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    for (auto& a : animators_)
        if (a.Get() == &animator) a.Reset();
    if (!stepping_) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](const auto& a) { return bool(a); }));
}

void AnimationSystem::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::Animation) return;
    stepping_ = true;
    // Animators enabled during the pass are appended and step from the next frame.
    std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].Get();
        if (!animator || !animator->isActiveAndEnabled()) continue;
        float dt = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        animator->Update(dt);
    }
    stepping_ = false;
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
