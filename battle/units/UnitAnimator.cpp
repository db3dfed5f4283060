/*
 * Turns a unit's movement and combat events into animator parameters. Start finds the sibling
 * components, subscribes to their events and triggers one trial attack, from which
 * OnAttackStateBegan fits the clip's speed to the attack period. From then on Update feeds a
 * smoothed speed, while attack events turn the unit, choose a swing and fire its trigger.
 * GetAttackDelay reads the chosen index back from the animator, so the damage delay matches the
 * swing being shown.
 */
#include "battle/units/UnitAnimator.h"

#include <string>

#include "battle/units/BattleHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr const char* AttackSpeedMultiplier = "AttackSpeedMultiplier";
constexpr const char* JumpAttack = "JumpAttack";
}  // namespace

// Looked up on first use and again whenever the reference is empty, so methods may call it before
// Start.
engine::Animator* UnitAnimator::Animator() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
    return _animator.Get();
}

void UnitAnimator::Awake() {
    if (engine::Animator* animator = Animator()) animator->logWarnings = false;
}

void UnitAnimator::Start() {
    // Callbacks hold this reference instead of a bare pointer, so an event that arrives after the
    // component's destruction does nothing.
    engine::Ref<UnitAnimator> self(this);
    _attacker = GetComponent<BQInterfaces::IAttack>();
    _ai = GetComponent<engine::AIPath>();
    _unit = GetComponent<BQInterfaces::IUnit>();
    _health = GetComponent<BQInterfaces::IHealth>();
    if (auto* health = _health.Get())
        deadToken_ = health->AddOnDead([self] {
            // Freezes the smoothed speed at its last value; Update still writes that value to the
            // animator.
            if (UnitAnimator* a = self.Get()) a->_updateSpeed = false;
        });

    attackSpeedMultiplierHash = engine::Animator::StringToHash(AttackSpeedMultiplier);
    normalizedSpeedHash = engine::Animator::StringToHash("NormalizedSpeed");
    attackHash = engine::Animator::StringToHash("Attack");
    breakAttackHash = engine::Animator::StringToHash("BreakAttack");
    attackIndexHash = engine::Animator::StringToHash("AttackIndex");

    if (auto* attacker = _attacker.Get()) {
        attackBeginToken_ = attacker->AddOnAttackBegin([self] {
            if (UnitAnimator* a = self.Get()) a->PlayAttackAnimation();
        });
        attackBreakToken_ = attacker->AddOnAttackBreak([self] {
            if (UnitAnimator* a = self.Get()) a->BreakAttackAnimation();
        });
    }
    winToken_ = BattleHooks::OnGameEndResult().Add([self](Side winner) {
        if (UnitAnimator* a = self.Get()) a->TryPlayWinAnimation(winner);
    });
    winSubscribed_ = true;

    jumpAttackTriggersCount = GetJumpAttackTriggersCount();
    // Must be set before the trial attack, as OnAttackStateBegan multiplies the clip length by
    // this parameter.
    if (engine::Animator* animator = Animator()) animator->SetFloat(attackSpeedMultiplierHash, 1.0f);
    StartRoutine(DirtyDirtyHack());
}

void UnitAnimator::OnDisable() {
    // The flag keeps a second disable from removing the token again. Only Start subscribes, so
    // disabling ends the win animation for this component.
    if (winSubscribed_) BattleHooks::OnGameEndResult().Remove(winToken_);
    winSubscribed_ = false;
}

void UnitAnimator::OnDestroy() { Unsubscribe(); }

// Covers the attack and death events, each only while its publisher still exists; the game-end
// hook is removed in OnDisable.
void UnitAnimator::Unsubscribe() {
    if (auto* attacker = _attacker.Get()) {
        attacker->RemoveOnAttackBegin(attackBeginToken_);
        attacker->RemoveOnAttackBreak(attackBreakToken_);
    }
    if (auto* health = _health.Get()) health->RemoveOnDead(deadToken_);
}

engine::Routine UnitAnimator::DirtyDirtyHack() {
    engine::Animator* animator = Animator();
    if (!animator) co_return;
    // Taken before the trigger, so the state the unit was in can be restored after the trial
    // attack.
    const int remembered = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    co_await engine::NextFrame();
    if (engine::Animator* a = Animator()) a->SetTrigger(attackHash);
    // Resumes once OnAttackStateBegan has set the flag; until then the routine keeps waiting.
    co_await engine::Until([this] { return dirtyHackWorked; });
    if (_idleAnimationHash == -1) _idleAnimationHash = engine::Animator::StringToHash(_idleAnimationName);
    // A unit that was idle restarts idle at a random point; one in another state, such as standing
    // up, returns to that state.
    if (remembered == _idleAnimationHash) {
        DesyncIdleAnimation(gameObject());
    } else if (engine::Animator* a = Animator()) {
        a->Play(remembered, 0);
    }
}

void UnitAnimator::OnAttackStateBegan(const engine::AnimatorStateInfo& info) {
    // Only the first attack state is measured; later ones would apply the multiplier again.
    if (dirtyHackWorked) return;
    engine::Animator* animator = Animator();
    auto* attacker = _attacker.Get();
    float multiplier = 1.0f;
    const float period = attacker ? attacker->Delay() : 0.0f;
    // A period of 0 or less would divide by zero: the animation keeps its speed.
    if (animator && period > 0.0f) multiplier = info.length * animator->GetFloat(attackSpeedMultiplierHash) / period;
    // Attacks are sped up but not slowed: 1.2 over a period of 2 gives 0.6 and is raised to 1. The
    // negated test also catches NaN.
    if (!(multiplier >= 1.0f)) multiplier = 1.0f;
    if (animator) animator->SetFloat(attackSpeedMultiplierHash, multiplier);
    // The damage delay shrinks by the same factor: at 1.5 it is multiplied by about 0.67, so the
    // hit still falls on the same moment of the swing.
    if (attacker) attacker->SetDamageDelayMultiplier(1.0f / multiplier);
    dirtyHackWorked = true;
}

void UnitAnimator::OnStandUpStateExit(const engine::AnimatorStateInfo&) { _standUpAnimationComplete = true; }

float UnitAnimator::GetAttackDelay() const {
    const engine::Animator* animator = _animator.Get();
    // Uses the cached animator without looking it up, as the method is const; with none cached,
    // attack 0 is assumed.
    const int index = animator ? animator->GetInteger(attackIndexHash) : 0;
    // damageDelayFromAttack needs an entry for every index that can be drawn; a missing one is
    // logged and gives a delay of 0.
    if (index < 0 || index >= static_cast<int>(damageDelayFromAttack.size())) {
        engine::Debug::LogError("[UnitAnimator] {0} has no damage delay for attack {1}", gameObject().name(), index);
        return 0.0f;
    }
    return damageDelayFromAttack[static_cast<std::size_t>(index)];
}

void UnitAnimator::DesyncIdleAnimation(engine::GameObject& object) {
    // -1 marks a hash not yet computed. The idle name comes from this component even when `object`
    // is another one.
    if (_idleAnimationHash == -1) _idleAnimationHash = engine::Animator::StringToHash(_idleAnimationName);
    auto* animator = object.GetComponent<engine::Animator>();
    if (animator && animator->HasState(0, _idleAnimationHash)) {
        // The random normalized start time keeps units that start together from moving in step.
        animator->Play(_idleAnimationHash, 0, engine::Random::Range(0.0f, 1.0f));
        return;
    }
    if (const auto* unit = object.GetComponent<BQInterfaces::IUnit>())
        engine::Debug::LogError("Unit {0} animation controller idle animation name called not properly.",
                                EnumName(unit->GetUnitType()));
    else
        engine::Debug::LogError("Unit animation controller idle animation name called not properly.");
}

void UnitAnimator::Update() {
    if (_updateSpeed) {
        float target = 0.0f;
        // A unit that may not move aims for 0, even if its path component still reports a
        // velocity.
        if (const engine::AIPath* ai = _ai.Get(); ai && ai->canMove) target = ai->velocity().magnitude();
        // _acceleration carries the smoothing state from frame to frame and must not be reset in
        // between.
        _normalizedSpeed = engine::Mathf::SmoothDamp(_normalizedSpeed, target, _acceleration, SmoothSpeedTime,
                                                     engine::Mathf::Infinity, engine::Time::deltaTime());
    }
    if (engine::Animator* animator = Animator()) animator->SetFloat(normalizedSpeedHash, _normalizedSpeed);
}

void UnitAnimator::PlayAttackAnimation() {
    RotateTowardsEnemy();
    engine::Animator* animator = Animator();
    const int index = engine::Random::Range(0, attacksCount);
    // Set before any trigger, so that the attack transition and GetAttackDelay see the new index.
    if (animator) animator->SetInteger(attackIndexHash, index);
    if (jumpAttackTriggersCount <= 0) {
        if (animator) animator->SetTrigger(attackHash);
        return;
    }
    if (engine::Random::value() <= jumpAttackChance) {
        const int k = engine::Random::Range(0, jumpAttackTriggersCount);
        // The first trigger has no number: k = 0 gives "JumpAttack", k = 2 gives "JumpAttack2".
        // The controller's names must follow this without gaps, because only their count is known
        // here.
        const std::string trigger = k == 0 ? std::string(JumpAttack) : std::string(JumpAttack) + std::to_string(k);
        if (animator) animator->SetTrigger(trigger);
    } else if (animator) {
        // Every swing is animated: the rest of the draws take the plain attack.
        animator->SetTrigger(attackHash);
    }
}

void UnitAnimator::BreakAttackAnimation() {
    if (engine::Animator* animator = Animator()) animator->SetTrigger(breakAttackHash);
}

void UnitAnimator::TryPlayWinAnimation(Side winner) {
    const BQInterfaces::IUnit* unit = _unit.Get();
    if (!unit) return;
    // A unit without a squad belongs to no side and does not celebrate.
    const auto squad = unit->Squad();
    if (squad && squad->GetSide() == winner)
        if (engine::Animator* animator = Animator()) animator->SetTrigger("OnGameWin");
}

void UnitAnimator::RotateTowardsEnemy() {
    const BQInterfaces::IUnit* unit = _unit.Get();
    const engine::GameObject* target = unit ? unit->Target() : nullptr;
    if (!target) return;
    engine::Vector3 direction = (target->transform().position() - transform().position()).normalized();
    // Dropping the height keeps the unit upright. The vector is then shorter than 1, which is
    // harmless because only its direction is used.
    direction.y = 0.0f;
    // A target straight above or below leaves no direction to turn to.
    if (direction.sqrMagnitude() == 0.0f) return;
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(direction, engine::Vector3::up());
    // A speed of 0 means turning at once, which also avoids the division below.
    if (engine::Mathf::Approximately(rotationToAttackTargetSpeed, 0.0f)) {
        transform().SetRotation(wanted);
        return;
    }
    // Two running tweens would both write the rotation, so the previous one ends first.
    rotationTowardsEnemyTween.Kill();
    const float angle = engine::Quaternion::Angle(transform().rotation(), wanted);
    engine::Transform* t = &transform();
    rotationTowardsEnemyTween =
        engine::tween::To([t] { return t->rotation(); }, [t](const engine::Quaternion& q) { t->SetRotation(q); }, wanted,
                          angle / rotationToAttackTargetSpeed)
            .SetEase(engine::tween::Ease::Linear)
            .SetTarget(engine::tween::TweenTarget(static_cast<const engine::Object&>(*this)));
}

void UnitAnimator::SetStepVFXActive(bool active) {
    for (const auto& step : stepVfx) {
        if (engine::ParticleSystem* system = step.Get()) {
            if (active)
                system->Play();
            else
                system->Stop();
        }
    }
}

// Step effects stop while the unit is in the air; OnLanded starts them again.
void UnitAnimator::OnLaunched() {
    if (engine::Animator* animator = Animator()) animator->SetTrigger("OnStartFall");
    SetStepVFXActive(false);
}

void UnitAnimator::OnLanded() {
    if (engine::Animator* animator = Animator()) animator->SetTrigger("OnEndFall");
    SetStepVFXActive(true);
}

// Counts by prefix, so the plain trigger and its numbered variants are included. With 0,
// PlayAttackAnimation uses the plain attack only.
int UnitAnimator::GetJumpAttackTriggersCount() {
    engine::Animator* animator = Animator();
    if (!animator) return 0;
    return static_cast<int>(animator->ParametersWithPrefix(JumpAttack, engine::AnimatorControllerParameterType::Trigger).size());
}
