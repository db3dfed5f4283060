/*
 * Connects animation states to game code: entering an attack state and leaving the stand-up state
 * are passed to the UnitAnimator found through the Animator, while the random state only writes an
 * integer parameter.
 */
#include "battle/units/UnitAnimatorStates.h"

#include "battle/units/UnitAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

UnitAnimator* UnitAnimatorStateHook::Find(engine::Animator& animator) {
    // An empty Ref is looked up again at the next state event.
    if (!_unitAnimator) _unitAnimator = animator.GetComponent<UnitAnimator>();
    return _unitAnimator.Get();
}

void AttackState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int) {
    if (UnitAnimator* unitAnimator = Find(animator)) unitAnimator->OnAttackStateBegan(info);
}

void StandUpState::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int) {
    if (UnitAnimator* unitAnimator = Find(animator)) unitAnimator->OnStandUpStateExit(info);
}

void RandomAttackState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetInteger(parameterName, engine::Random::Range(0, statesCount));
}
