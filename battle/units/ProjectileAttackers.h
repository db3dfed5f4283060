#pragma once
// Ranged attackers: at the moment of impact they fire a projectile instead of hitting. On
// arrival the shot deals the shooter's attack record, as a splash when the shot left with the
// area flag, and OnHitTarget is raised. A shot keeps a copy of the record, splash radius and
// mask: it uses the shooter's current ones while the shooter exists, its copies after.
// The double attacker fires two projectiles in turn from two points, each with half the damage.
#include "battle/units/Attacker.h"
#include "battle/units/IRangeAttacker.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

class ProjectileAttacker : public Kelmora::Attacker, public virtual BQInterfaces::IRangeAttacker {
public:
    // Editor-set: the projectile (made once per shot), an optional trail and muzzle flash.
    engine::Template projectileTemplate;
    engine::Template trailVfx;
    engine::Template flashVfxTemplate;

    void Start() override;
    engine::EventToken AddOnHitTarget(std::function<void(BQInterfaces::Handle<BQInterfaces::IHealth>)> h) override {
        return OnHitTarget.Add(std::move(h));
    }
    void RemoveOnHitTarget(engine::EventToken token) override { OnHitTarget.Remove(token); }

    float AttackArea() const;
    float ProjectileSpeed() const;
    int AttackMask() const;

protected:
    struct Shot {
        BQInterfaces::Handle<BQInterfaces::IHealth> target;
        GameCore::AttackData record;
        float radius = 0.0f;
        int mask = 0;
        // 1, or 2 for each of the double attacker's projectiles.
        int damageDivisor = 1;
    };

    Shot MakeShot(BQInterfaces::Handle<BQInterfaces::IHealth> target, const GameCore::AttackData& hit, int divisor) const;
    // Fires one projectile from `from`; the flash looks along `flashRotation`.
    void Fire(const Shot& shot, const engine::Vector3& from, const engine::Quaternion& flashRotation);
    static void Arrive(engine::Ref<ProjectileAttacker> shooter, const Shot& shot, const engine::Vector3& point);

    Side _side = Side::Friend;
    BQInterfaces::SafeEvent<BQInterfaces::Handle<BQInterfaces::IHealth>> OnHitTarget;
};

class SingleProjectileAttacker : public ProjectileAttacker {
public:
    engine::Ref<engine::Transform> shootingPoint;

    void Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) override;
};

class DoubleProjectileAttacker : public ProjectileAttacker {
public:
    engine::Ref<engine::Transform> shootingPoint1;
    engine::Ref<engine::Transform> shootingPoint2;
    // Seconds between the two shots before the calibration's scaling.
    float delay = 0.0f;

    void Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) override;

private:
    engine::Routine Volley(Shot shot);
    void FireFrom(const Shot& shot, const engine::Ref<engine::Transform>& point);
};
