#pragma once
// Drives a unit's animation state machine: the smoothed movement speed for the walk blend, the
// turn toward the target and an attack animation at every swing, the break when the target
// vanishes, the fall and landing of a thrown squad and the victory of the winning side. Once per
// unit it calibrates the attack: an animation longer than the attack period is sped up to fit,
// and the attacker's damage delay shrinks by the same factor so the hit stays in step.
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "engine/animation/Animator.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class AIPath;
}

class UnitAnimator : public engine::Component {
public:
    static constexpr float jumpAttackChance = 0.6f;
    static constexpr float SmoothSpeedTime = 0.3f;
    static constexpr const char* _idleAnimationName = "Idle - Walk";

    // Editor-set.
    int attacksCount = 1;
    std::vector<float> damageDelayFromAttack;
    // Degrees a second; 0 turns at once.
    float rotationToAttackTargetSpeed = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> stepVfx;

    float NormalizedSpeed() const { return _normalizedSpeed; }
    bool StandUpAnimationComplete() const { return _standUpAnimationComplete; }
    void SetStandUpAnimationComplete(bool complete) { _standUpAnimationComplete = complete; }
    engine::Animator* Animator();

    // The squad left the gun / landed.
    void OnLaunched();
    void OnLanded();
    void OnAttackStateBegan(const engine::AnimatorStateInfo& info);
    void OnStandUpStateExit(const engine::AnimatorStateInfo& info);
    // The damage delay of the attack variant being played ("AttackIndex"), unscaled.
    float GetAttackDelay() const;
    // Restarts the object's idle state at a random point, so units made together do not walk
    // in lockstep.
    void DesyncIdleAnimation(engine::GameObject& object);

    void PlayAttackAnimation();
    void BreakAttackAnimation();
    void TryPlayWinAnimation(Side winner);
    void RotateTowardsEnemy();
    void SetStepVFXActive(bool active);
    int GetJumpAttackTriggersCount();

    // The calibration has run.
    bool Calibrated() const { return dirtyHackWorked; }
    int JumpAttackTriggersCount() const { return jumpAttackTriggersCount; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine DirtyDirtyHack();
    void Unsubscribe();

    engine::Ref<engine::Animator> _animator;
    BQInterfaces::Handle<BQInterfaces::IAttack> _attacker;
    engine::Ref<engine::AIPath> _ai;
    BQInterfaces::Handle<BQInterfaces::IUnit> _unit;
    BQInterfaces::Handle<BQInterfaces::IHealth> _health;
    int jumpAttackTriggersCount = 0;
    int attackSpeedMultiplierHash = 0;
    int normalizedSpeedHash = 0;
    int attackHash = 0;
    int breakAttackHash = 0;
    int attackIndexHash = 0;
    static inline int _idleAnimationHash = -1;
    bool dirtyHackWorked = false;
    float _acceleration = 0.0f;
    float _normalizedSpeed = 0.0f;
    engine::tween::Tween rotationTowardsEnemyTween;
    bool _updateSpeed = true;
    bool _standUpAnimationComplete = false;

    engine::EventToken attackBeginToken_ = 0;
    engine::EventToken attackBreakToken_ = 0;
    engine::EventToken deadToken_ = 0;
    engine::EventToken winToken_ = 0;
    bool winSubscribed_ = false;
};
