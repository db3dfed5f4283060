#pragma once
// Components on unit templates that play an effect on an attacker or health event of their own
// object: at the start of a swing, at the hit, a pair of effects for a double swing, and a death
// effect (the same for both sides, or one per side).
#include "battle/units/IAttack.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace engine {
class ParticleSystem;
}

// The swing binders' shared part: the unit's attacker, found at the start step.
class AttackBinder : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    virtual engine::EventToken Subscribe(BQInterfaces::IAttack& attacker, BQInterfaces::Action play) = 0;
    virtual void Unsubscribe(BQInterfaces::IAttack& attacker, engine::EventToken token) = 0;
    virtual void Play() = 0;
    // A pooled instance of `effect` at the handler's position plus `offset` (the own position
    // without a handler, offset not applied), parented to `parent`.
    engine::ParticleSystem* Spawn(const engine::Template& effect, const engine::Transform* handler,
                                  const engine::Vector3& offset, engine::Transform* parent);

    BQInterfaces::Handle<BQInterfaces::IAttack> _attacker;

private:
    engine::EventToken token_ = 0;
};

class OnAttackBeginBinder : public AttackBinder {
public:
    engine::Template _particleSystem;
    engine::Ref<engine::Transform> _handler;
    engine::Vector3 _offset;
    // Speed the effect up like the calibrated attack animation.
    bool scaleSimulationSpeed = false;

protected:
    engine::EventToken Subscribe(BQInterfaces::IAttack& a, BQInterfaces::Action play) override {
        return a.AddOnAttackBegin(std::move(play));
    }
    void Unsubscribe(BQInterfaces::IAttack& a, engine::EventToken t) override { a.RemoveOnAttackBegin(t); }
    void Play() override;
};

class OnAttackBinder : public AttackBinder {
public:
    engine::Template _particleSystem;
    engine::Ref<engine::Transform> _handler;
    engine::Vector3 _offset;

protected:
    engine::EventToken Subscribe(BQInterfaces::IAttack& a, BQInterfaces::Action play) override {
        return a.AddOnAttack(std::move(play));
    }
    void Unsubscribe(BQInterfaces::IAttack& a, engine::EventToken t) override { a.RemoveOnAttack(t); }
    void Play() override;
};

class OnDoubleAttackBinder : public AttackBinder {
public:
    engine::Template _attack1;
    engine::Template _attack2;
    engine::Ref<engine::Transform> _handler1;
    engine::Ref<engine::Transform> _handler2;
    float _delay = 0.0f;

protected:
    engine::EventToken Subscribe(BQInterfaces::IAttack& a, BQInterfaces::Action play) override {
        return a.AddOnAttackBegin(std::move(play));
    }
    void Unsubscribe(BQInterfaces::IAttack& a, engine::EventToken t) override { a.RemoveOnAttackBegin(t); }
    void Play() override;

private:
    engine::Routine Second();
    void PlayAt(const engine::Template& effect, const engine::Ref<engine::Transform>& handler);
};

// A death effect: a new instance (not pooled) of `_vfx` where the unit died.
class OnDeadBinder : public engine::Component {
public:
    engine::Template _vfx;

    void Start() override;
};

// A death effect per side: `_vfxPlayer` for a unit of the player's squads, else `_vfxEnemy`.
class SidedOnDeadBinder : public engine::Component {
public:
    engine::Template _vfxPlayer;
    engine::Template _vfxEnemy;
    engine::Vector3 _spawnOffset;

    void Start() override;

private:
    bool friend_ = false;
};
