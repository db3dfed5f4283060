/*
 * Turns the moment of impact into one or two flying projectiles and settles the damage when they
 * land. Damage packs the target, record, splash radius and mask into a Shot; Fire spawns the
 * projectile, prepares its mover and subscribes Arrive; Arrive deals the damage and raises the hit
 * event. The mask follows the side read in Start; until then a shot would use the Friend mask.
 */
#include "battle/units/ProjectileAttackers.h"

#include "battle/units/ProjectileMover.h"
#include "battle/units/SidedData.h"
#include "battle/units/Splash.h"
#include "battle/units/UnitParametersSetter.h"
#include "battle/units/VFXPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {
// The health interface is not a component by type, so this cross-casts. An absent target and a
// health that is no component both give null.
engine::Transform* TransformOf(BQInterfaces::IHealth* health) {
    auto* component = dynamic_cast<engine::Component*>(health);
    return component ? &component->transform() : nullptr;
}
}  // namespace

void ProjectileAttacker::Start() {
    Attacker::Start();
    _side = OwnSide();
}

float ProjectileAttacker::AttackArea() const {
    const UnitParametersSetter* parameters = UnitParameters();
    return parameters ? parameters->AttackArea() : 0.0f;
}

float ProjectileAttacker::ProjectileSpeed() const {
    const UnitParametersSetter* parameters = UnitParameters();
    return parameters ? parameters->ProjectileSpeed() : 0.0f;
}

int ProjectileAttacker::AttackMask() const { return SidedData::AttackMaskOf(_side); }

ProjectileAttacker::Shot ProjectileAttacker::MakeShot(BQInterfaces::Handle<BQInterfaces::IHealth> target,
                                                      const GameCore::AttackData& hit, int divisor) const {
    return Shot{std::move(target), hit, AttackArea(), AttackMask(), divisor};
}

void ProjectileAttacker::Fire(const Shot& shot, const engine::Vector3& from, const engine::Quaternion& flashRotation) {
    engine::Transform* target = TransformOf(shot.target.Get());
    // Without a living target or a template nothing is spawned, so no damage and no hit event
    // follow.
    if (!target || !projectileTemplate) return;
    engine::GameObject& projectile = engine::Instantiate(projectileTemplate, from, engine::Quaternion::identity());
    auto& mover = projectile.AddComponent<ProjectileMover>();
    // Speed and start position must be in place before Init, which works out the flight time from
    // them.
    mover.speed = ProjectileSpeed();
    mover._startPos = from;
    if (trailVfx)
        if (engine::ParticleSystem* trail = VFXPool::Instance().Get(trailVfx, from, engine::Quaternion::identity()))
            mover.SetTrail(*trail, trailVfx);
    if (flashVfxTemplate) VFXPool::Instance().Get(flashVfxTemplate, from, flashRotation);
    // The handler holds a handle to the shooter and its own copy of the shot, so it stays usable
    // when the shooter is destroyed in flight.
    engine::Ref<ProjectileAttacker> shooter(this);
    mover.OnTargetReached.Add([shooter, shot](engine::Vector3 point) { Arrive(shooter, shot, point); });
    mover.Init(engine::Ref<engine::Transform>(target));
}

// Static because the shooter may be gone by now; each value falls back to the shot's copy in that
// case.
void ProjectileAttacker::Arrive(engine::Ref<ProjectileAttacker> shooter, const Shot& shot, const engine::Vector3& point) {
    ProjectileAttacker* live = shooter.Get();
    GameCore::AttackData record = live ? live->GetAttackData() : shot.record;
    // Works on the local copy. With divisor 2 a record of 40 deals 20 per projectile.
    record.damage /= shot.damageDivisor;
    // The flag is read from the shot, not from the current record, so splash or single hit is
    // settled at firing.
    if (shot.record.area) {
        Combat::Splash(point, live ? live->AttackArea() : shot.radius, live ? live->AttackMask() : shot.mask, record);
    } else if (BQInterfaces::IHealth* target = shot.target.Get()) {
        target->Damage(record);
    }
    // Raised after the damage and even when the target no longer exists, but not once the shooter
    // is gone.
    if (live) live->OnHitTarget.Invoke(shot.target);
}

void SingleProjectileAttacker::Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) {
    const engine::Transform* point = shootingPoint.Get();
    const engine::Transform& from = point ? *point : transform();
    Fire(MakeShot(std::move(health), hit, 1), from.position(), engine::Quaternion::LookRotation(from.forward()));
}

void DoubleProjectileAttacker::Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) {
    // The shot is made before the routine starts, so both projectiles share one target and one
    // fallback record.
    engine::Component::StartRoutine(Volley(MakeShot(std::move(health), hit, 2)));
}

engine::Routine DoubleProjectileAttacker::Volley(Shot shot) {
    FireFrom(shot, shootingPoint1);
    // If the target disappears during this wait, Fire drops the second projectile.
    co_await WaitScaled(delay * DamageDelayMultiplier());
    FireFrom(shot, shootingPoint2);
}

void DoubleProjectileAttacker::FireFrom(const Shot& shot, const engine::Ref<engine::Transform>& point) {
    // An unset or destroyed shooting point falls back to the attacker's own position.
    const engine::Vector3 from = point ? point->position() : transform().position();
    Fire(shot, from, transform().rotation());
}
