// Projectiles: the planned flight, the aim point, halved double shots, splashes after the
// target died, shots whose shooter died, and projectiles without speed.
#include "battle/units/ProjectileAttackers.h"

#include <cmath>

#include "battle/units/ProjectileMover.h"
#include "battle/units/VFXPool.h"
#include "content/battle/BattleArt.h"
#include "engine/core/Time.h"
#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

// Each test sets up a shooter with Shooter, runs frames until a shot is under way, and then looks
// at the flying projectile or at the target's points once it has arrived. Projectiles are found by
// object name, which suits tests that follow one shot at a time. Several tests destroy the target
// or the shooter in mid-flight, so what the shot does on arrival must not depend on either still
// existing.
class ProjectileTest : public UnitFixture {
protected:
    // A shooter of `type` with a projectile (and a trail) template, at `at`, aiming at `target`.
    template <class A>
    A& Shooter(UnitType type, const engine::Vector3& at, engine::GameObject& target) {
        engine::GameObject& unit = Unit<A>(type, Side::Friend, at);
        auto& shooter = Get<A>(unit);
        shooter.projectileTemplate = content::battle::Projectile();
        shooter.trailVfx = content::battle::ProjectileTrail();
        // The templates are set before this frame, in which the shooter starts. The attack is
        // switched on only afterwards, so a test can still add listeners or change fields before
        // the first shot leaves.
        Frames(1);
        shooter.SetTarget(BQInterfaces::Handle<BQInterfaces::IHealth>(&HealthOf(target)));
        shooter.SetAttack(true);
        return shooter;
    }
    static ProjectileMover* FlyingProjectile() {
        engine::GameObject* p = engine::GameObject::Find("Projectile");
        // Null means that no projectile is in flight, which the tests also use as the sign of
        // arrival.
        return p ? p->GetComponent<ProjectileMover>() : nullptr;
    }
};

TEST_F(ProjectileTest, AFlightIsPlannedFromDistanceAndSpeedAndArrivesWithinReach) {
    // Buccaneer: speed 20, damage 7, no area. The target at 10 units; the aim one unit up.
    engine::GameObject& target = Unit(UnitType::Pirate, Side::Enemy, {0, 0, 10});
    auto& shooter = Shooter<SingleProjectileAttacker>(UnitType::Buccaneer, {0, 1, 0}, target);
    std::vector<std::int64_t> hits;
    shooter.AddOnHitTarget([&](BQInterfaces::Handle<BQInterfaces::IHealth> h) {
        EXPECT_EQ(h.Get(), &HealthOf(target));
        hits.push_back(engine::Time::frameCount());
    });
    Frames(1);
    ProjectileMover* mover = FlyingProjectile();
    ASSERT_NE(mover, nullptr);
    // The shooter stands one unit up, level with the aim point, so the distance is exactly 10, and
    // 10 over a speed of 20 gives 0.5 s.
    EXPECT_FLOAT_EQ(mover->PlannedTime(), 0.5f);
    EXPECT_EQ(mover->TargetPosition(), engine::Vector3(0, 1, 10));
    const std::int64_t fired = engine::Time::frameCount();
    Frames(40);
    ASSERT_FALSE(hits.empty());
    // 9.6 of the 10 units at 20 a second, counted from the frame after the shot.
    EXPECT_NEAR(static_cast<double>(hits[0] - fired), 30.0, 1.0);
    EXPECT_EQ(HealthOf(target).Points(), 100 - 7);
}

TEST_F(ProjectileTest, TheDoubleShooterFiresTwoProjectilesOfHalfTheDamage) {
    engine::GameObject& target = Dummy({0, 0, 4}, 1000);
    auto& shooter = Shooter<DoubleProjectileAttacker>(UnitType::Buccaneer, {}, target);
    // This is set after the shooter's start but before its first shot, so it already applies to
    // the first pair.
    shooter.delay = 0.1f;
    std::vector<int> damage;
    HealthOf(target).AddOnDamageDetailed([&](const GameCore::AttackData& hit) { damage.push_back(hit.damage); });
    Frames(40);
    // Half of 7 is taken in whole numbers, so each projectile carries 3 and the pair does 6 in
    // all.
    EXPECT_EQ(damage, (std::vector<int>{3, 3}));
}

TEST_F(ProjectileTest, ASplashShotWhoseTargetDiedStillHitsAroundTheLastAimPoint) {
    // Thrower: speed 20, damage 7, area 0.5.
    engine::GameObject& target = Unit(UnitType::Pirate, Side::Enemy, {0, 0, 10});
    engine::GameObject& neighbour = Unit(UnitType::Pirate, Side::Enemy, {0, 0, 10.4f});
    auto& shooter = Shooter<SingleProjectileAttacker>(UnitType::Thrower, {}, target);
    Frames(2);
    ASSERT_NE(FlyingProjectile(), nullptr);
    // Stopping the attack leaves one shot in the air, so the neighbour's loss can come only from
    // that one.
    shooter.SetAttack(false);
    engine::Destroy(target);
    Frames(40);
    // The neighbour stands 0.4 units from the dead target, inside the area of 0.5, and takes the
    // full 7 from its 100 points.
    EXPECT_EQ(HealthOf(neighbour).Points(), 93);
}

TEST_F(ProjectileTest, AShotWhoseShooterDiedArrivesWithTheRecordItLeftWith) {
    engine::GameObject& target = Dummy({0, 0, 10}, 1000);
    auto& shooter = Shooter<SingleProjectileAttacker>(UnitType::Buccaneer, {}, target);
    int heard = 0;
    shooter.AddOnHitTarget([&](auto) { ++heard; });
    Frames(2);
    ASSERT_NE(FlyingProjectile(), nullptr);
    // The shot is already flying and carries its own damage, so the target is hit although the
    // shooter can no longer be asked.
    engine::Destroy(shooter.gameObject());
    Frames(40);
    EXPECT_EQ(HealthOf(target).Points(), 1000 - 7);
    EXPECT_EQ(heard, 0);  // raised only while the shooter exists
}

TEST_F(ProjectileTest, AProjectileWithoutSpeedArrivesInItsFirstFrame) {
    // Restless Archer: no projectile speed.
    engine::GameObject& target = Dummy({0, 0, 10}, 1000);
    Shooter<SingleProjectileAttacker>(UnitType::RestlessArcher, {}, target);
    Frames(3);
    // Without speed no flight time can be worked out from the distance, so the shot must land at
    // once, and land only once.
    EXPECT_EQ(HealthOf(target).Points(), 1000 - 7);
    EXPECT_EQ(FlyingProjectile(), nullptr);
}

TEST_F(ProjectileTest, ATrailGivenBackByItsProjectileIsTheOneTheNextShotGets) {
    engine::GameObject& target = Dummy({0, 0, 2}, 100000);
    Shooter<SingleProjectileAttacker>(UnitType::Buccaneer, {}, target);
    Frames(1);
    // The trail rides as a child of the projectile. It has to be detached and given back before
    // the projectile is destroyed, or it would be destroyed along with it.
    engine::ParticleSystem* first = FlyingProjectile()->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntil([] { return FlyingProjectile() == nullptr; }, 1.0f));
    EXPECT_EQ(VFXPool::Instance().IdleCount(content::battle::ProjectileTrail()), 1u);
    ASSERT_TRUE(RunUntil([] { return FlyingProjectile() != nullptr; }, 2.0f));
    EXPECT_EQ(FlyingProjectile()->GetComponentInChildren<engine::ParticleSystem>(), first);
    // Two shots have been fired with a single trail made, so the pool served the second from its
    // idle list.
    EXPECT_EQ(VFXPool::Instance().CreatedCount(), 1u);
}

TEST_F(ProjectileTest, InitWithoutATargetDestroysTheProjectileRaisingNothing) {
    auto& object = engine::GameObject::Create("Projectile");
    auto& mover = object.AddComponent<ProjectileMover>();
    int reached = 0;
    // The listener is added before Init, so an arrival raised inside that call would be counted
    // too.
    mover.OnTargetReached.Add([&](engine::Vector3) { ++reached; });
    mover.Init(nullptr);
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("Projectile"), nullptr);
    EXPECT_EQ(reached, 0);
}

}  // namespace
}  // namespace battle_test
