#pragma once
// A unit's attacker as the brain, the animation, the effects and the skills see it.
#include "battle/units/IHealth.h"

namespace BQInterfaces {

class IAttack {
public:
    virtual ~IAttack() = default;
    // Attacking switched on (written by the brain).
    virtual bool Attack() const = 0;
    virtual void SetAttack(bool attack) = 0;
    // The hit this unit deals now, its source set to the unit.
    virtual GameCore::AttackData GetAttackData() const = 0;
    virtual engine::EventToken AddOnAttackBegin(Action handler) = 0;
    virtual void RemoveOnAttackBegin(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnAttack(Action handler) = 0;
    virtual void RemoveOnAttack(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnAttackEnd(Action handler) = 0;
    virtual void RemoveOnAttackEnd(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnAttackBreak(Action handler) = 0;
    virtual void RemoveOnAttackBreak(engine::EventToken token) = 0;
    // The attack period in seconds.
    virtual float Delay() const = 0;
    virtual float DamageDelayMultiplier() const = 0;
    virtual void SetDamageDelayMultiplier(float multiplier) = 0;
    // True while no swing is under way.
    virtual bool AttackFinished() const = 0;
    virtual Handle<IHealth> Target() const = 0;
    virtual void SetTarget(Handle<IHealth> target) = 0;
};

}  // namespace BQInterfaces
