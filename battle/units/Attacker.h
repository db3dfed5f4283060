#pragma once
// The attack loop of a battle unit, run for the unit's whole life: while the brain has switched
// attacking on and given a target, a swing starts, waits for its moment of impact, delivers the
// hit and waits out the rest of the attack period, raising an event at each point. The melee
// attacker hands the hit straight to the target; the other kinds override Damage.
#include "battle/units/IAttack.h"
#include "battle/units/ParametersHandler.h"
#include "battle/units/SafeEvent.h"
#include "engine/core/Routine.h"

class UnitAnimator;

namespace Kelmora {

class Attacker : public ParametersHandler, public virtual BQInterfaces::IAttack {
public:
    // Seconds from the start of a swing to the hit.
    float damageDelay = 0.0f;
    // Take the delay from the animator's table of attack variants instead.
    bool getDamageDelayFromAnimator = false;

    void Tick() override {}
    void Awake() override;
    void Start() override;

    bool Attack() const override { return _attack; }
    void SetAttack(bool attack) override { _attack = attack; }
    GameCore::AttackData GetAttackData() const override;
    engine::EventToken AddOnAttackBegin(BQInterfaces::Action h) override { return OnAttackBegin.Add(std::move(h)); }
    void RemoveOnAttackBegin(engine::EventToken t) override { OnAttackBegin.Remove(t); }
    engine::EventToken AddOnAttack(BQInterfaces::Action h) override { return OnAttack.Add(std::move(h)); }
    void RemoveOnAttack(engine::EventToken t) override { OnAttack.Remove(t); }
    engine::EventToken AddOnAttackEnd(BQInterfaces::Action h) override { return OnAttackEnd.Add(std::move(h)); }
    void RemoveOnAttackEnd(engine::EventToken t) override { OnAttackEnd.Remove(t); }
    engine::EventToken AddOnAttackBreak(BQInterfaces::Action h) override { return OnAttackBreak.Add(std::move(h)); }
    void RemoveOnAttackBreak(engine::EventToken t) override { OnAttackBreak.Remove(t); }
    float Delay() const override;
    float DamageDelayMultiplier() const override { return _damageDelayMultiplier; }
    void SetDamageDelayMultiplier(float multiplier) override { _damageDelayMultiplier = multiplier; }
    bool AttackFinished() const override { return _attackFinished; }
    BQInterfaces::Handle<BQInterfaces::IHealth> Target() const override { return _target; }
    void SetTarget(BQInterfaces::Handle<BQInterfaces::IHealth> target) override { _target = std::move(target); }

    float DamageDelay() const;
    // Delivers one hit; the melee attacker passes it to the target.
    virtual void Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit);

    // The side of the unit's squad, or of the object's ISided when it has no unit.
    Side OwnSide() const;

protected:
    // Scaled seconds counted frame by frame; nothing at all for a delay of 0 or less.
    static engine::Routine WaitScaled(float seconds);

    BQInterfaces::Handle<BQInterfaces::IUnit> unit;
    engine::Ref<UnitAnimator> unitAnimator;
    BQInterfaces::SafeEvent<> OnAttackBegin;
    BQInterfaces::SafeEvent<> OnAttack;
    BQInterfaces::SafeEvent<> OnAttackEnd;
    BQInterfaces::SafeEvent<> OnAttackBreak;

private:
    engine::Routine AttackLoop();

    BQInterfaces::Handle<BQInterfaces::IHealth> _target;
    float _damageDelayMultiplier = 1.0f;
    bool _attack = false;
    bool _attackFinished = true;
};

}  // namespace Kelmora
