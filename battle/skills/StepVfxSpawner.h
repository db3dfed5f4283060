#pragma once
// The dust of a big unit's steps and the blast of its heavy blow, called by its animations'
// events. Steps raise dust only while the unit moves at a third of its full pace or more.
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

class UnitAnimator;

class StepVfxSpawner : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr float normalizedSpeedThreshold = 0.33334f;

    // Editor-set.
    engine::Ref<engine::Transform> _leftLegVfx;
    engine::Ref<engine::Transform> _rightLegVfx;
    engine::Ref<engine::Transform> _attackVfxPlace;
    engine::Template _legVfx;
    engine::Template _attackVfx;

    void LeftStep();
    void RightStep();
    void HugeAttack();
    bool CanCreateStepVFX() const;
    static bool CanCreateStepVFX(float normalizedSpeed) { return normalizedSpeed >= normalizedSpeedThreshold; }

    void Awake() override;
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    void Step(const engine::Ref<engine::Transform>& leg);
    static void Create(const engine::Template& effect, const engine::Transform* place);

    engine::Ref<UnitAnimator> _unitAnimator;
};
