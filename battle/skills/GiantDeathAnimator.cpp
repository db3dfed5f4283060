/*
 * Awake hooks the object's health and Play sets an animator trigger once death is reported;
 * lacking either component, it does nothing, and a destroyed listener is skipped.
 */
#include "battle/skills/GiantDeathAnimator.h"

#include "battle/units/IHealth.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

void GiantDeathAnimator::Awake() {
    if (auto* health = GetComponent<BQInterfaces::IHealth>())
        health->AddOnDead([self = engine::Ref<GiantDeathAnimator>(this)] {
            if (self) self->Play();
        });
}

void GiantDeathAnimator::Play() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(_triggerName);
}
