/*
 * Plays particle effects at moments of a unit's life. An attack binder subscribes to the attacker
 * on its own object in Start, through the Subscribe of its concrete kind, and each signal runs
 * that kind's Play, which takes a system from the shared pool through Spawn. Death binders listen
 * to the object's health instead and instantiate their effect unparented.
 */
#include "battle/units/EffectBinders.h"

#include "battle/units/IHealth.h"
#include "battle/units/VFXPool.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// Runs `play` when the object's health dies, as long as `binder` lives.
void OnOwnDeath(engine::Component& binder, std::function<void()> play) {
    auto* health = binder.GetComponent<BQInterfaces::IHealth>();
    if (!health) return;
    engine::Ref<engine::Component> self(&binder);
    // The callers' functions capture a bare this, so the check of self must come before play runs.
    health->AddOnDead([self, play = std::move(play)] {
        if (self) play();
    });
}

}  // namespace

void AttackBinder::Start() {
    _attacker = GetComponent<BQInterfaces::IAttack>();
    BQInterfaces::IAttack* attacker = _attacker.Get();
    if (!attacker) return;
    engine::Ref<AttackBinder> self(this);
    token_ = Subscribe(*attacker, [self] {
        if (AttackBinder* live = self.Get()) live->Play();
    });
}

void AttackBinder::OnDestroy() {
    // The attacker may already be gone, in which case there is nothing to unsubscribe from.
    if (BQInterfaces::IAttack* attacker = _attacker.Get()) Unsubscribe(*attacker, token_);
}

engine::ParticleSystem* AttackBinder::Spawn(const engine::Template& effect, const engine::Transform* handler,
                                            const engine::Vector3& offset, engine::Transform* parent) {
    if (!effect) return nullptr;
    // The offset is added in world axes, not turned by the handler's rotation, and is ignored
    // without a handler.
    const engine::Vector3 position = handler ? handler->position() + offset : transform().position();
    const engine::Quaternion rotation = handler ? handler->rotation() : transform().rotation();
    engine::ParticleSystem* system = VFXPool::Instance().Get(effect, position, rotation);
    if (system && parent) system->transform().SetParent(parent);
    return system;
}

void OnAttackBeginBinder::Play() {
    engine::Transform* handler = _handler.Get();
    engine::ParticleSystem* system = Spawn(_particleSystem, handler, _offset, handler);
    if (!system || !scaleSimulationSpeed) return;
    const BQInterfaces::IAttack* attacker = _attacker.Get();
    const float multiplier = attacker ? attacker->DamageDelayMultiplier() : 1.0f;
    // The inverse keeps the effect in step with the wind-up: a multiplier of 0.5 halves the
    // field's delay and doubles the speed to 2. Zero or less falls back to 1, which avoids
    // dividing by zero.
    const float simulationSpeed = multiplier > 0.0f ? 1.0f / multiplier : 1.0f;
    for (engine::ParticleSystem* part : system->GetComponentsInChildren<engine::ParticleSystem>(true))
        part->main.simulationSpeed = simulationSpeed;
}

void OnAttackBinder::Play() {
    engine::Transform* handler = _handler.Get();
    Spawn(_particleSystem, handler, _offset, handler);
}

void OnDoubleAttackBinder::Play() {
    PlayAt(_attack1, _handler1);
    StartRoutine(Second());
}

engine::Routine OnDoubleAttackBinder::Second() {
    const BQInterfaces::IAttack* attacker = _attacker.Get();
    // The gap shrinks or grows with the swing: 0.4 s at a multiplier of 0.5 becomes 0.2 s. The
    // multiplier is read once, when the wait begins.
    co_await engine::Seconds(_delay * (attacker ? attacker->DamageDelayMultiplier() : 1.0f));
    PlayAt(_attack2, _handler2);
}

void OnDoubleAttackBinder::PlayAt(const engine::Template& effect, const engine::Ref<engine::Transform>& handler) {
    // Without a handler the effect is parented to the binder's own transform, whereas
    // OnAttackBinder leaves it unparented.
    engine::Transform* at = handler ? handler.Get() : &transform();
    Spawn(effect, at, engine::Vector3::zero(), at);
}

void OnDeadBinder::Start() {
    OnOwnDeath(*this, [this] {
        if (_vfx) engine::Instantiate(_vfx, transform().position(), transform().rotation());
    });
}

void SidedOnDeadBinder::Start() {
    const auto* unit = GetComponent<BQInterfaces::IUnit>();
    const auto squad = unit ? unit->Squad() : BQInterfaces::Handle<BQInterfaces::ISquad>();
    // Settled at Start, so death need not ask the squad. A unit without a squad, or an object
    // without a unit, gets the enemy effect.
    friend_ = squad && squad->GetSide() == Side::Friend;
    OnOwnDeath(*this, [this] {
        const engine::Template& effect = friend_ ? _vfxPlayer : _vfxEnemy;
        if (effect) engine::Instantiate(effect, transform().position() + _spawnOffset, transform().rotation());
    });
}
