#pragma once
// Hooks on the states of a unit's animation controller. AttackState reports the entry into an
// attack state for the calibration; RandomAttackState picks a random variant on entry;
// StandUpState tells the unit's animator when the stand-up after a landing has ended.
#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

class UnitAnimator;

// The UnitAnimator on the animated object, looked up on first use and then kept.
class UnitAnimatorStateHook : public engine::StateMachineBehaviour {
protected:
    UnitAnimator* Find(engine::Animator& animator);

private:
    engine::Ref<UnitAnimator> _unitAnimator;
};

class AttackState : public UnitAnimatorStateHook {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

class StandUpState : public UnitAnimatorStateHook {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};

class RandomAttackState : public engine::StateMachineBehaviour {
public:
    RandomAttackState() = default;
    RandomAttackState(int statesCount, std::string parameterName)
        : statesCount(statesCount), parameterName(std::move(parameterName)) {}

    int statesCount = 1;
    std::string parameterName;

    // One of all `statesCount` variants, 0 to statesCount - 1.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
};
