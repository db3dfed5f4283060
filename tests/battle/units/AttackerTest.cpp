// The attack loop's timing and breaks, and how the melee, area and crushing kinds hit.
#include "battle/units/Attacker.h"

#include <string>
#include <vector>

#include "battle/units/AreaAttacker.h"
#include "battle/units/BattleBuilding.h"
#include "engine/core/Time.h"
#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

using Kelmora::Attacker;

class AttackerTest : public UnitFixture {
protected:
    // A Pirate (period 1.0 s, damage 50) attacking `target` from the next frame on.
    template <class A = Attacker>
    A& Attacking(engine::GameObject& target, float damageDelay, Side side = Side::Friend) {
        engine::GameObject& unit = Unit<A>(UnitType::Pirate, side);
        auto& attacker = Get<A>(unit);
        attacker.damageDelay = damageDelay;
        Frames(1);
        attacker.SetTarget(BQInterfaces::Handle<BQInterfaces::IHealth>(&HealthOf(target)));
        // Switching on comes last, and no frame runs before the method returns. A caller can
        // therefore attach its listeners afterwards and still catch the first swing's begin.
        attacker.SetAttack(true);
        return attacker;
    }
    // Frame numbers of each event.
    struct Timeline {
        // Frame counts instead of seconds make the gaps between events whole numbers, which can be
        // compared exactly where no rounding is involved.
        std::vector<std::int64_t> begin, hit, end, broke;
        // The listeners hold a pointer to this Timeline, so it has to stay in place and outlive
        // the attacker's last event.
        void Watch(BQInterfaces::IAttack& a) {
            a.AddOnAttackBegin([this] { begin.push_back(engine::Time::frameCount()); });
            a.AddOnAttack([this] { hit.push_back(engine::Time::frameCount()); });
            a.AddOnAttackEnd([this] { end.push_back(engine::Time::frameCount()); });
            a.AddOnAttackBreak([this] { broke.push_back(engine::Time::frameCount()); });
        }
    };
};

TEST_F(AttackerTest, ASwingHitsAfterItsDamageDelayAndEndsAfterItsPeriod) {
    struct Case {
        float damageDelay;
        int hitFrames, endFrames;  // after the swing's first frame
    };
    // 60 frames a second; the delay is counted up frame by frame. A negative delay hits at once,
    // and the recovery (period minus delay) then lasts the longer.
    const Case cases[] = {{0.4f, 24, 60}, {1.5f, 90, 90}, {-1.0f, 0, 120}};
    // The Pirate's period is 1.0 s. A delay of 0.4 s hits at frame 24, and the remaining 0.6 s
    // brings the end to 60. At 1.5 s nothing of the period is left, so hit and end both fall on
    // 90. At -1.0 s the recovery is 1.0 + 1.0 = 2 s, or 120 frames.
    for (const Case& c : cases) {
        // The large health keeps the target alive through every hit of the run, so no death can
        // break a swing.
        engine::GameObject& target = Dummy({}, 100000);
        Timeline t;
        Attacker& attacker = Attacking(target, c.damageDelay);
        t.Watch(attacker);
        // 200 frames hold even the longest swing of 120 and the begin of the next one, which the
        // gap check needs.
        Frames(200);
        ASSERT_GE(t.begin.size(), 2u) << c.damageDelay;
        // One frame of tolerance covers the float error of adding up frame times. The gap between
        // one swing's end and the next begin is a count of frames, so it is checked exactly.
        EXPECT_NEAR(static_cast<double>(t.hit[0] - t.begin[0]), c.hitFrames, 1.0) << c.damageDelay;
        EXPECT_NEAR(static_cast<double>(t.end[0] - t.begin[0]), c.endFrames, 1.0) << c.damageDelay;
        EXPECT_EQ(t.begin[1] - t.end[0], 1) << c.damageDelay;
        engine::Destroy(target);
        // The attacker must be gone before its Timeline leaves scope, because its listeners write
        // into it. The extra frame lets both removals finish before the next case.
        engine::Destroy(attacker.gameObject());
        Frames(1);
    }
}

TEST_F(AttackerTest, ATargetDestroyedInTheWindUpBreaksTheSwingWithoutAHit) {
    engine::GameObject& target = Dummy({}, 1000);
    auto& attacker = Attacking(target, 0.4f);
    Timeline t;
    t.Watch(attacker);
    Frames(7);  // 0.1 s into the wind-up
    ASSERT_EQ(t.begin.size(), 1u);
    engine::Destroy(target);
    // An unbroken swing would have hit at frame 24, well inside these 60 frames, so the empty hit
    // list is not a matter of stopping too early.
    Frames(60);
    EXPECT_EQ(t.broke.size(), 1u);
    EXPECT_TRUE(t.hit.empty());
    // A broken swing still reports its end, and only once, so a listener can rely on the end event
    // after a break as well.
    EXPECT_EQ(t.end.size(), 1u);
    EXPECT_TRUE(attacker.AttackFinished());
}

TEST_F(AttackerTest, SwitchingOffInTheWindUpHitsNothingButEndsTheSwing) {
    engine::GameObject& target = Dummy({}, 1000);
    auto& attacker = Attacking(target, 0.4f);
    Timeline t;
    t.Watch(attacker);
    Frames(10);
    // Ten frames lie before the hit at frame 24. The 120 that follow would hold nearly two more
    // swings, so a begin count of one shows that no new swing started.
    attacker.SetAttack(false);
    Frames(120);
    EXPECT_EQ(HealthOf(target).Points(), 1000);
    EXPECT_EQ(t.end.size(), 1u);
    EXPECT_EQ(t.begin.size(), 1u);
    EXPECT_TRUE(attacker.AttackFinished());
}

TEST_F(AttackerTest, TheLoopStandsStillAtTimeScaleZeroAndSurvivesAThrowingListener) {
    engine::GameObject& target = Dummy({}, 1000);
    auto& attacker = Attacking(target, 0.4f);
    // This listener throws at each hit, so the number of logged exceptions must match the number
    // of hits counted in the target's health.
    attacker.AddOnAttack([] { throw std::runtime_error("skill failed"); });
    engine::Time::SetTimeScale(0.0f);
    // At normal speed these 120 frames would bring at least one hit.
    Frames(120);
    EXPECT_EQ(HealthOf(target).Points(), 1000);
    engine::Time::SetTimeScale(1.0f);
    // A swing takes 60 frames and the next begins one frame later, so hits fall near frames 24, 85
    // and 146. That makes three within 150 frames, each costing 50 points despite the exception.
    Frames(150);
    EXPECT_EQ(HealthOf(target).Points(), 1000 - 3 * 50);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "skill failed"), 3);
}

TEST_F(AttackerTest, HitsCarryTheUnitAsTheirSource) {
    engine::GameObject& target = Dummy({}, 1000);
    // With no delay the hit falls on the swing's first frame, so the two frames below are enough.
    auto& attacker = Attacking(target, 0.0f);
    GameCore::AttackData seen;
    // The hit is copied out, which lets its source be asked for again after the attacker has been
    // destroyed.
    HealthOf(target).AddOnDamageDetailed([&](const GameCore::AttackData& hit) { seen = hit; });
    Frames(2);
    EXPECT_EQ(seen.GetAttackSource().Get(), attacker.GetComponent<BQInterfaces::IUnit>());
    // A source gone reads absent.
    engine::Destroy(attacker.gameObject());
    Frames(1);
    EXPECT_FALSE(seen.GetAttackSource());
}

TEST_F(AttackerTest, ASplashHitsEveryEnemyAroundTheTargetOnceHoweverManyCollidersItHas) {
    engine::GameObject& target = Unit(UnitType::Pirate, Side::Enemy, {0, 0, 0});
    // At 1.5 this unit is inside the area of 2, and the one at 5 is outside. The ally at 0.5 is
    // well inside, so only its side can spare it.
    engine::GameObject& near = Unit(UnitType::Pirate, Side::Enemy, {1.5f, 0, 0});
    near.AddComponent<engine::BoxCollider>();  // a second collider of the same unit
    engine::GameObject& far = Unit(UnitType::Pirate, Side::Enemy, {5, 0, 0});
    engine::GameObject& ally = Unit(UnitType::Pirate, Side::Friend, {0.5f, 0, 0});
    // Militia: area 2, damage 40, Physical.
    engine::GameObject& unit = Unit<Kelmora::AreaAttacker>(UnitType::Militia, Side::Friend, {0, 0, -1});
    Frames(1);
    auto& attacker = Get<Kelmora::AreaAttacker>(unit);
    attacker.SetTarget(BQInterfaces::Handle<BQInterfaces::IHealth>(&HealthOf(target)));
    attacker.SetAttack(true);
    Frames(2);
    EXPECT_EQ(HealthOf(target).Points(), 60);
    // One hit of 40 leaves 60 of 100 points. Counting the unit once for each of its two colliders
    // would leave 20.
    EXPECT_EQ(HealthOf(near).Points(), 60);
    EXPECT_EQ(HealthOf(far).Points(), 100);
    EXPECT_EQ(HealthOf(ally).Points(), 100);
}

class CrusherTest : public AttackerTest {
protected:
    engine::GameObject& Building(BuildingType type, int level, const engine::Vector3& at) {
        auto& object = engine::GameObject::Create(std::string(EnumName(type)));
        object.transform().SetPosition(at);
        // Walls get a layer of their own, while all other building types share one.
        object.SetLayer(type == BuildingType::Wall ? Layers::WallNumber : Layers::BuildingNumber);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<Kelmora::Health>();
        auto& building = object.AddComponent<BattleBuilding>();
        building.buildingType = type;
        building.level = level;
        object.AddComponent<BuildingParametersSetter>();
        return object;
    }
};

TEST_F(CrusherTest, WallsFallInOneBlowOtherBuildingsTakeTheCrushAndUnitsASplash) {
    engine::GameObject& low = Building(BuildingType::Wall, 0, {10, 0, 0});
    engine::GameObject& high = Building(BuildingType::Wall, 4, {20, 0, 0});
    engine::GameObject& hall = Building(BuildingType::TownHall, 0, {30, 0, 0});
    engine::GameObject& unit = Unit<Kelmora::CrusherAttacker>(UnitType::Militia, Side::Friend, {0, 0, -20});
    engine::GameObject& victim = Unit(UnitType::Pirate, Side::Enemy, {0, 0, 0});
    engine::GameObject& neighbour = Unit(UnitType::Pirate, Side::Enemy, {1.5f, 0, 0});
    Frames(1);
    auto& crusher = Get<Kelmora::CrusherAttacker>(unit);
    int wallHits = 0;
    HealthOf(high).AddOnDamage([&](int) { ++wallHits; });
    GameCore::AttackData hit(UnitElement::Physical, 40, false, false);
    // Damage is called directly, so the crusher's place 20 units away and its attack loop play no
    // part in the result.
    crusher.Damage(&HealthOf(low), hit);
    crusher.Damage(&HealthOf(high), hit);
    crusher.Damage(&HealthOf(hall), hit);
    crusher.Damage(&HealthOf(victim), hit);
    EXPECT_TRUE(HealthOf(low).IsDead());
    EXPECT_TRUE(HealthOf(high).IsDead());
    // The listener sits on the level 4 wall, and its count of one shows that the wall fell to a
    // single blow and not to a series of 40-point hits.
    EXPECT_EQ(wallHits, 1);
    // The hit of 40 costs the hall 120 points, three times its damage.
    EXPECT_EQ(HealthOf(hall).Points(), 1500 - 120);
    EXPECT_EQ(HealthOf(victim).Points(), 60);
    // The neighbour is never struck directly: it stands 1.5 from the victim and loses its 40
    // points to the splash.
    EXPECT_EQ(HealthOf(neighbour).Points(), 60);
    // A crushed corpse keeps its points in the int range.
    crusher.Damage(&HealthOf(high), hit);
    // Each further blow on the dead wall lowers its points again, and they must stop at the
    // smallest int. A subtraction that wrapped round would come out as a large positive number.
    crusher.Damage(&HealthOf(high), hit);
    EXPECT_EQ(HealthOf(high).Points(), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace battle_test
