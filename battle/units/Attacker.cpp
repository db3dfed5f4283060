/*
 * Runs a unit's swings as one endless routine that Start launches. The attack flag and the target,
 * polled between swings, decide whether the next one begins, and listeners follow it through the
 * begin, hit, end and break events. Each swing divides the attack period into a wind-up before the
 * hit and a wait after it, with the virtual Damage as the step between them.
 */
#include "battle/units/Attacker.h"

#include <algorithm>

#include "battle/units/UnitAnimator.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Kelmora {

void Attacker::Awake() {
    ParametersHandler::Awake();
    unitAnimator = GetComponent<UnitAnimator>();
    _attackFinished = true;
}

void Attacker::Start() {
    unit = GetComponent<BQInterfaces::IUnit>();
    // Hosted by this component, so the loop ends with the unit's object.
    engine::Component::StartRoutine(AttackLoop());
}

GameCore::AttackData Attacker::GetAttackData() const {
    const UnitParametersSetter* parameters = UnitParameters();
    GameCore::AttackData hit = parameters ? parameters->GetAttackData() : GameCore::AttackData();
    hit.SetAttackSource(unit);
    return hit;
}

float Attacker::Delay() const {
    const UnitParametersSetter* parameters = UnitParameters();
    return parameters ? parameters->Delay() : 0.0f;
}

float Attacker::DamageDelay() const {
    if (getDamageDelayFromAnimator)
        if (const UnitAnimator* animator = unitAnimator.Get()) return animator->GetAttackDelay();
    // The multiplier scales this field only, not the animator's delay: 0.5 s at 0.8 gives 0.4 s.
    // This line also serves when the animator is asked for but absent.
    return damageDelay * _damageDelayMultiplier;
}

void Attacker::Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) {
    if (BQInterfaces::IHealth* h = health.Get()) h->Damage(hit);
}

Side Attacker::OwnSide() const {
    if (const BQInterfaces::IUnit* u = GetComponent<BQInterfaces::IUnit>()) {
        // A unit without a squad counts as Friend; an ISided on the same object is not asked.
        if (auto squad = u->Squad()) return squad->GetSide();
        return Side::Friend;
    }
    if (const auto* sided = GetComponent<ISided>()) return sided->GetSide();
    return Side::Friend;
}

engine::Routine Attacker::WaitScaled(float seconds) {
    float counted = 0.0f;
    while (counted < seconds) {
        co_await engine::NextFrame();
        counted += engine::Time::deltaTime();
    }
}

engine::Routine Attacker::AttackLoop() {
    for (;;) {
        if (!_attack || !_target) {
            co_await engine::NextFrame();
            continue;
        }
        // The swing keeps this target for its own checks even if SetTarget names another
        // meanwhile.
        const BQInterfaces::Handle<BQInterfaces::IHealth> h = _target;
        _attackFinished = false;
        // The break goes to the listeners present when the swing started.
        const BQInterfaces::SafeEvent<> breakListeners = OnAttackBreak;
        OnAttackBegin.Invoke();

        const float windUp = std::max(DamageDelay(), 0.0f);
        float counted = 0.0f;
        bool broke = false;
        while (counted < windUp) {
            if (!h && !broke) {
                broke = true;
                breakListeners.Invoke();
            }
            co_await engine::NextFrame();
            counted += engine::Time::deltaTime();
        }
        // Switching the attack off or losing the target during the wind-up cancels the hit, but
        // the wait and OnAttackEnd still follow.
        if (_attack && h) {
            Damage(h, GetAttackData());
            OnAttack.Invoke();
        }
        // A Delay of 1.5 s with the hit at 0.4 s leaves 1.1 s; a hit delay longer than the period
        // leaves 0.
        co_await WaitScaled(std::max(Delay() - DamageDelay(), 0.0f));
        _attackFinished = true;
        OnAttackEnd.Invoke();
        // Gives up a frame even when both waits are 0, so the endless loop cannot spin within one
        // frame.
        co_await engine::NextFrame();
    }
}

}  // namespace Kelmora
