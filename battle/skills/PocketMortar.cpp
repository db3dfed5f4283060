/*
 * A coroutine waits for a target in reach, plays the mortar animation, launches a shell after the
 * draw time and then reloads. The shell reports the point it reached, and Blast damages the
 * healths around that point. The record and the side are copied in Start, so later changes to
 * either do not affect this unit. The attack data, by contrast, is asked for at the landing.
 */
#include "battle/skills/PocketMortar.h"

#include <set>

#include "battle/skills/SkillSupport.h"
#include "battle/units/CombatMath.h"
#include "battle/units/IHealth.h"
#include "battle/units/ProjectileMover.h"
#include "battle/units/SidedData.h"
#include "battle/units/VFXPool.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "foundation/core/SceneObjectPool.h"
#include "foundation/geometry/SKVPhysics.h"

void PocketMortar::Start() {
    _animator = GetComponent<engine::Animator>();
    _owner = GetComponent<BQInterfaces::IUnit>();
    _pocketMortar = SkillSupport::Records().pocketMortar;
    _side = SkillSupport::SideOf(gameObject());
    _attacker = GetComponent<BQInterfaces::IAttack>();
    ShootMortar = engine::Animator::StringToHash("ShootMortar");
    StartRoutine(ShootRoutine());
}

// Scales the attacker's current damage and remembers the result. If the attacker is gone by the
// time a shell lands, the last remembered data is used, or the field's initial value if nothing
// was computed before.
GameCore::AttackData PocketMortar::AttackData() {
    if (BQInterfaces::IAttack* attacker = _attacker.Get()) {
        GameCore::AttackData data = attacker->GetAttackData();
        data.damage = Combat::Trunc(static_cast<float>(data.damage) * _pocketMortar.damageMultiplier);
        _savedAttackData = data;
    }
    return _savedAttackData;
}

int PocketMortar::AttackMask() const { return SidedData::AttackMaskOf(_side); }

engine::Vector3 PocketMortar::ShootingPosition() const {
    return _shootingPoint ? _shootingPoint->position() : transform().position();
}

// Straight distance over shell speed: 12 units at speed 4 give 3 seconds. A missing target or a
// speed not above 0 gives 0, which also avoids dividing by 0.
float PocketMortar::TimeToHitTarget() const {
    engine::GameObject* target = _owner ? _owner->Target() : nullptr;
    if (!target || _pocketMortar.projectileSpeed <= 0.0f) return 0.0f;
    return engine::Vector3::Distance(transform().position(), target->transform().position()) / _pocketMortar.projectileSpeed;
}

engine::Routine PocketMortar::ShootRoutine() {
    while (true) {
        engine::GameObject* target = _owner ? _owner->Target() : nullptr;
        if (!target) {
            co_await engine::NextFrame();
            continue;
        }
        const float reach = _pocketMortar.radius;
        // Reach is compared in squares and its edge is excluded: with a radius of 10, a target
        // exactly 10 away is not shot at.
        if ((target->transform().position() - transform().position()).sqrMagnitude() >= reach * reach ||
            !target->GetComponent<BQInterfaces::IHealth>()) {
            co_await engine::NextFrame();
            continue;
        }
        // The raw pointer may dangle after the draw time, so a Ref carries the target across the
        // wait.
        engine::Ref<engine::GameObject> aimed = target;
        if (_animator) _animator->SetTrigger(ShootMortar);
        co_await engine::Seconds(_takeMortarTime);
        // A target gone meanwhile costs no shot and no reload.
        if (!aimed) continue;
        if (ProjectileMover* shell = SpawnProjectile(aimed->transform(), _pocketMortar.projectileSpeed))
            shell->OnTargetReached.Add(*this, [this](engine::Vector3 point) { Blast(point); });
        // Served even when no shell could be made, as with an empty template.
        co_await engine::Seconds(_pocketMortar.reloadTime);
        co_await engine::NextFrame();
    }
}

ProjectileMover* PocketMortar::SpawnProjectile(engine::Transform& target, float speed) {
    if (!_projectileTemplate) return nullptr;
    const engine::Vector3 from = ShootingPosition();
    engine::GameObject& shell = Quenth::SceneObjectPool::Instance().Get(_projectileTemplate);
    shell.transform().SetPosition(from);
    shell.transform().SetRotation(engine::Quaternion::identity());
    auto* mover = shell.GetComponent<ProjectileMover>();
    // Shells come from a pool, so one may already carry a mover from earlier use; a second one is
    // not added.
    if (!mover) mover = &shell.AddComponent<ProjectileMover>();
    mover->speed = speed;
    // The start point is taken once and shared by the shell, the mover and the shot effect. Speed,
    // start and explosion are set before Init is given the target.
    mover->_startPos = from;
    mover->SetExplosion(_explosionVfx);
    mover->Init(engine::Ref<engine::Transform>(target));
    if (_shotVfx) {
        const engine::Vector3 forward = _shootingPoint ? _shootingPoint->forward() : transform().forward();
        VFXPool::Instance().Get(_shotVfx, from, engine::Quaternion::LookRotation(forward));
    }
    return mover;
}

void PocketMortar::Blast(const engine::Vector3& point) {
    SKVPhysics::TryUpdate();
    // One hit for each health, however many colliders it has.
    std::set<const void*> hit;
    // Centred on the point the shell reached and not on the target, so whoever stands there is
    // hit, whether or not it was aimed at.
    for (engine::Collider* collider : SKVPhysics::OverlapSphere(point, _pocketMortar.areaRadius, AttackMask())) {
        auto* health = collider->gameObject().GetComponent<BQInterfaces::IHealth>();
        // Different colliders of one object lead to the same complete-object address, so the
        // repeat is refused by the set.
        if (!health || !hit.insert(dynamic_cast<const void*>(health)).second) continue;
        // The data is built anew for each health, and the loss goes through Damage instead of
        // being written to the points.
        health->Damage(AttackData());
    }
}
