// The skills that act on their own timing: the hook, the pocket mortar, the push-away sweep and
// the jump back, with a seeded random source and the test's own numbers.
#include <gtest/gtest.h>

#include "battle/skills/BetweenBones.h"
#include "battle/skills/Hook.h"
#include "battle/skills/JumpBack.h"
#include "battle/skills/PocketMortar.h"
#include "battle/skills/PushAway.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "tests/battle/skills/SkillFixture.h"

namespace battle_test {
namespace {

class ActiveSkillsTest : public SkillFixture {
protected:
    // The condition is never true, so the run lasts for the whole span.
    void Wait(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
};

// Hook record: reload 8, distances 3 to 12, speed 5, damage 40.
const std::string HookRecord = "sHook,ReloadTime,MinDistance,MaxDistance,Speed,Damage\n,8,3,12,5,40\n";

struct HookCase {
    const char* name;
    UnitType victim;
    float distance;
    // The layer given to the building placed halfway to the victim.
    int blockerLayer;  // -1: nothing in the way
    bool hooked;
};

class HookQualifyTest : public ActiveSkillsTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookQualifyTest, OnlyRangedSquadUnitsInTheRingWithAClearLine) {
    // The skill table is put in place before the Hook is added, so the component can find its
    // record.
    const HookCase c = GetParam();
    UseSkills(HookRecord);
    auto& pirate = Unit(UnitType::Pirate, Side::Friend);
    auto& hook = pirate.AddComponent<Hook>();
    auto& victim = Unit(c.victim, Side::Enemy, {0, 0, c.distance});
    // One kind of object serves for the three blockers: the building's layer is overwritten, so
    // only the layer differs between a wall, a building and an obstacle.
    if (c.blockerLayer >= 0) Building({0, 0, c.distance / 2}).SetLayer(c.blockerLayer);
    Frames(1);
    Sync();
    EXPECT_EQ(hook.Qualifies(victim), c.hooked);
}

// Both limits are strict: 3 and 12 exactly are refused and 6 is accepted. The refusals for kind of
// unit use that same distance of 6 with a clear line, so the distance can't be what caused them.
INSTANTIATE_TEST_SUITE_P(
    Cases, HookQualifyTest,
    ::testing::Values(HookCase{"InTheRing", UnitType::Buccaneer, 6.0f, -1, true},
                      HookCase{"ExactlyAtTheMinimum", UnitType::Buccaneer, 3.0f, -1, false},
                      HookCase{"ExactlyAtTheMaximum", UnitType::Buccaneer, 12.0f, -1, false},
                      HookCase{"ATitan", UnitType::FireTitan, 6.0f, -1, false},
                      HookCase{"AMeleeUnit", UnitType::Pirate, 6.0f, -1, false},
                      HookCase{"ASquadOfOne", UnitType::Stormbringer, 6.0f, -1, false},
                      HookCase{"ABuildingInTheWay", UnitType::Buccaneer, 6.0f, Layers::BuildingNumber, false},
                      HookCase{"AWallInTheWay", UnitType::Buccaneer, 6.0f, Layers::WallNumber, false},
                      HookCase{"AnObstacleDoesNotBlock", UnitType::Buccaneer, 6.0f, Layers::ObstacleNumber, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActiveSkillsTest, TheHookTakesAMarkedTargetAgainElseTheLastUnmarkedOfItsSquad) {
    UseSkills(HookRecord);
    auto& pirate = Unit(UnitType::Pirate, Side::Friend);
    auto& hook = pirate.AddComponent<Hook>();
    auto& a = Unit(UnitType::Buccaneer, Side::Enemy, {0, 0, 6});
    auto& b = Unit(UnitType::Buccaneer, Side::Enemy, {1, 0, 6});
    auto& c = Unit(UnitType::Buccaneer, Side::Enemy, {2, 0, 6});
    Frames(1);
    // Aiming at the first unit gives the last of the three. Once that one is marked, the choice
    // moves back to the one before it.
    EXPECT_EQ(hook.SelectTarget(a), &c.transform());
    c.AddComponent<Hook::HookMarker>().Delay = 2.0f;
    EXPECT_EQ(hook.SelectTarget(a), &b.transform());
    EXPECT_EQ(hook.SelectTarget(c), &c.transform()) << "a marked target is taken again";
    EXPECT_EQ(hook.SelectTarget(Building({5, 0, 5})), nullptr) << "not a unit";
}

TEST_F(ActiveSkillsTest, TheHookDragsItsVictimToItsFeetAndHurtsItPastTheBones) {
    // The two records are joined into one table text. A chance of 1 makes the victim's blocking
    // certain, so the full loss of 40 shows that the hook goes round it.
    UseSkills(HookRecord + "sBetweenBones,Chance\n,1\n");
    auto& pirate = Unit(UnitType::Pirate, Side::Friend);
    auto& hook = pirate.AddComponent<Hook>();
    hook._hook = engine::Template{"HookHead", [](engine::GameObject&) {}};
    auto& rope = engine::GameObject::Create("Rope", pirate.transform());
    hook._hookHandler = &rope.AddComponent<engine::LineRenderer>();
    // Eight units away lies inside the ring of 3 to 12.
    auto& victim = Unit(UnitType::Buccaneer, Side::Enemy, {0, 0, 8});
    victim.AddComponent<BetweenBones>();
    Frames(1);
    const int before = HealthOf(victim).Points();
    Aim(pirate, &victim);
    // The stages are awaited in turn: the mark, the loss of points, then the rope going off. Each
    // has its own time limit, so a failure shows which stage was not reached.
    ASSERT_TRUE(RunUntil([&] { return victim.GetComponent<Hook::HookMarker>() != nullptr; }, 1.5f));
    EXPECT_TRUE(hook._hookHandler->enabled());
    ASSERT_TRUE(RunUntil([&] { return HealthOf(victim).Points() < before; }, 5.0f));
    EXPECT_EQ(HealthOf(victim).Points(), before - 40) << "written straight: no blocker, no element";
    ASSERT_TRUE(RunUntil([&] { return !hook._hookHandler->enabled(); }, 5.0f));
    // The goal is one unit in front of the pirate. A squared distance of 0.5 allows the victim to
    // stop about 0.7 from it.
    const engine::Vector3 feet = pirate.transform().position() + pirate.transform().forward();
    EXPECT_LE((victim.transform().position() - feet).sqrMagnitude(), 0.5f);
    EXPECT_FALSE(hook.HookCopy()->activeSelf()) << "only the rope shows";
    Wait(2.1f);
    EXPECT_EQ(victim.GetComponent<Hook::HookMarker>(), nullptr) << "the marker lasts 2 s";
}

TEST_F(ActiveSkillsTest, AHookThatDoesNotFlyIsOffWithOneWarning) {
    // The same record with a speed of 0, which turns the skill off.
    UseSkills("sHook,ReloadTime,MinDistance,MaxDistance,Speed,Damage\n,8,3,12,0,40\n");
    auto& a = Unit(UnitType::Pirate, Side::Friend);
    a.AddComponent<Hook>();
    auto& b = Unit(UnitType::Pirate, Side::Friend, {1, 0, 0});
    // A second hook with the same record, so that the count of one shows the warning is not
    // repeated for each component.
    b.AddComponent<Hook>();
    auto& victim = Unit(UnitType::Buccaneer, Side::Enemy, {0, 0, 6});
    Frames(1);
    Aim(a, &victim);
    // Longer than the 1.5 seconds allowed for a throw in the test before, so a missing mark means
    // that no throw was made.
    Wait(2.0f);
    EXPECT_EQ(victim.GetComponent<Hook::HookMarker>(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[Hook]"), 1);
}

// Mortar record: reload 10, reach 14, splash 3, factor 1.5, shell speed 12.
const std::string MortarRecord =
    "sPocketMortar,ReloadTime,Radius,AreaRadius,DamageMultiplier,ProjectileSpeed\n,10,14,3,1.5,12\n";

class MortarTest : public ActiveSkillsTest {
protected:
    engine::GameObject& Mortar() {
        auto& cart = Unit(UnitType::EngineersCart, Side::Friend);
        // Fixes the base damage at 25, so the expected splash does not depend on the unit tables.
        AttackerOf(cart).data = GameCore::AttackData(UnitElement::Physical, 25, true, false);
        auto& mortar = cart.AddComponent<PocketMortar>();
        mortar._projectileTemplate = engine::Template{"Shell", [](engine::GameObject&) {}};
        return cart;
    }
    // A bare object with a layer, a collider and health instead of a real unit: it neither walks
    // nor fights, so its place and points change only through the test and the mortar.
    engine::GameObject& Target(const engine::Vector3& at, int points = 1000) {
        auto& object = engine::GameObject::Create("Target");
        object.transform().SetPosition(at);
        object.SetLayer(Layers::EnemyUnitsNumber);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<Kelmora::Health>().SetPoints(points);
        return object;
    }
    // Counts the scene roots that bear the template's name; a shell placed under another object
    // would not be counted. Adding the comparison adds 1 for a match and 0 otherwise.
    static int Shells() {
        int n = 0;
        for (auto* root : engine::World::Current().GetActiveScene().GetRootGameObjects()) n += root->name() == "Shell";
        return n;
    }
};

TEST_F(MortarTest, EveryDamageableThingInTheSplashTakesTheScaledHitOnce) {
    UseSkills(MortarRecord);
    auto& cart = Mortar();
    // The shell lands at z 10. The second target is 1 away and inside the splash of 3, the third
    // is 5 away and outside it. The friendly unit is also 1 away, so only its side can spare it.
    auto& aimed = Target({0, 0, 10});
    auto& beside = Target({1, 0, 10});
    beside.AddComponent<engine::SphereCollider>().radius = 0.6f;  // a second collider
    auto& outside = Target({0, 0, 15});
    auto& friendly = Unit(UnitType::Legionary, Side::Friend, {0, 0, 11});
    Frames(1);
    const int friendlyPoints = HealthOf(friendly).Points();
    Aim(cart, &aimed);
    ASSERT_TRUE(RunUntil([&] { return HealthOf(aimed).Points() < 1000; }, 3.0f));
    EXPECT_EQ(HealthOf(aimed).Points(), 1000 - 37) << "25 × 1.5, toward zero";
    EXPECT_EQ(HealthOf(beside).Points(), 1000 - 37) << "once, however many colliders";
    EXPECT_EQ(HealthOf(outside).Points(), 1000);
    EXPECT_EQ(HealthOf(friendly).Points(), friendlyPoints) << "the own side is not in the mask";
    // The skill's own attack data already holds the scaled damage: 37.5 cut to 37.
    EXPECT_EQ(cart.GetComponent<PocketMortar>()->AttackData().damage, 37);
}

TEST_F(MortarTest, ATargetJustOutsideTheReachIsNeverShotAndOneGoneMeanwhileCostsNoShot) {
    UseSkills(MortarRecord);
    auto& cart = Mortar();
    cart.GetComponent<PocketMortar>()->_takeMortarTime = 0.5f;
    // Only 0.01 beyond the reach of 14.
    auto& far = Target({0, 0, 14.01f});
    Frames(1);
    Aim(cart, &far);
    Wait(2.0f);
    EXPECT_EQ(Shells(), 0);
    EXPECT_EQ(HealthOf(far).Points(), 1000);

    auto& near = Target({0, 0, 8});
    Aim(cart, &near);
    // The mortar needs 0.5 seconds to come out, so the target vanishes at 0.2 while that is still
    // going on. The next wait runs to 0.7, past the moment when the shot would have been due.
    Wait(0.2f);
    engine::Destroy(near);
    Wait(0.5f);
    EXPECT_EQ(Shells(), 0) << "no shot at a target gone while the mortar came out";
    far.transform().SetPosition({0, 0, 13});
    Aim(cart, &far);
    // The reload is 10 seconds, so a hit within 3 is possible only if the cancelled shot did not
    // start it.
    ASSERT_TRUE(RunUntil([&] { return HealthOf(far).Points() < 1000; }, 3.0f)) << "and no reload either";
}

class PushAwayTest : public ActiveSkillsTest {
protected:
    // A Friend pusher at the origin facing +z; its box is 2 wide, 2 high and 5 deep.
    PushAway& Pusher(float chance = 1.0f) {
        // The box is a child of the centurion, so it turns and moves with it.
        auto& centurion = Unit(UnitType::Centurion, Side::Friend);
        auto& box = engine::GameObject::Create("PushBox", centurion.transform());
        box.AddComponent<engine::BoxCollider>();
        auto& handler = box.AddComponent<Kelmora::TriggerHandler>();
        auto& push = centurion.AddComponent<PushAway>();
        push._triggerHandler = &handler;
        push._chance = chance;
        push.obstacleMask = Layers::ObstacleMask;
        // Kept for the tests that make the unit attack or remove it. A further call replaces it.
        pusher = &centurion;
        return push;
    }
    engine::GameObject* pusher = nullptr;
};

TEST_F(PushAwayTest, AUnitInTheBoxEndsOneRadiusBeyondItsFarFace) {
    auto& push = Pusher();
    auto& victim = Unit(UnitType::Legionary, Side::Enemy, {0.3f, 0, 2});
    Frames(1);
    AttackerOf(*pusher).Attack();
    ASSERT_TRUE(RunUntil([&] { return victim.transform().position().z > 5.3f; }, 2.0f));
    Wait(0.2f);
    // The box reaches to z 5 and the unit's radius is 0.4, which gives 5.4. The x of 0.3 is
    // unchanged, because the push goes straight ahead and not away from the pusher's centre.
    EXPECT_NEAR(victim.transform().position().z, 5.4f, 1e-4f);
    EXPECT_NEAR(victim.transform().position().x, 0.3f, 1e-4f);
    Wait(2.0f);
    EXPECT_FALSE(push.Trigger()->enabled()) << "the box closes after its time";
}

TEST_F(PushAwayTest, AnObstacleStopsThePushAndAMissPushesNothing) {
    auto& push = Pusher();
    auto& rock = engine::GameObject::Create("Rock");
    rock.SetLayer(Layers::ObstacleNumber);
    // The rock is 1 deep around z 4, so its near face is at 3.5 and the push has to end at 3.1
    // instead of 5.4.
    rock.transform().SetPosition({0, 1, 4});
    rock.AddComponent<engine::BoxCollider>().size = engine::Vector3(4, 2, 1);
    Frames(1);
    // Opened by hand, without an attack, because PushTarget gives an end point only while the box
    // is enabled. The same call after closing it gives nothing.
    push.Trigger()->SetEnabled(true);
    Sync();
    const auto end = push.PushTarget({0, 1, 1}, 0.4f);
    // Stops the test here when there is no value, since the next line reads it.
    ASSERT_TRUE(end.has_value());
    EXPECT_NEAR(end->z, 3.5f - 0.4f, 0.05f) << "short of the rock by a radius";
    push.Trigger()->SetEnabled(false);
    Sync();
    EXPECT_FALSE(push.PushTarget({0, 1, 1}, 0.4f).has_value());
}

struct PushCase {
    const char* name;
    UnitType victim;
    Side side;
    bool moved;
};

class PushWhoTest : public PushAwayTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushWhoTest, OnlyEnemyUnitsOtherThanBuccaneersAreMoved) {
    const PushCase c = GetParam();
    auto& push = Pusher();
    auto& victim = Unit(c.victim, c.side, {0, 0, 2});
    Frames(1);
    push.Trigger()->SetEnabled(true);
    Sync();
    // Hands over the collider directly, so the result depends only on who is pushed and not on the
    // physics reporting a contact.
    push.TryPushAway(*victim.GetComponent<engine::CapsuleCollider>());
    Wait(1.5f);
    // The victim starts at z 2 and a full push would carry it past 5, so 2.5 separates a push from
    // a small shift.
    EXPECT_EQ(victim.transform().position().z > 2.5f, c.moved);
}

INSTANTIATE_TEST_SUITE_P(Cases, PushWhoTest,
                         ::testing::Values(PushCase{"AnEnemy", UnitType::Legionary, Side::Enemy, true},
                                           PushCase{"ABuccaneer", UnitType::Buccaneer, Side::Enemy, false},
                                           PushCase{"TheOwnSide", UnitType::Legionary, Side::Friend, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushAwayTest, TheChanceDecidesEachAttack) {
    // Chances of 0 and 1 make the outcome certain, so the count must be exactly 0 or 10 whatever
    // the random source gives.
    for (float chance : {0.0f, 1.0f}) {
        auto& push = Pusher(chance);
        Frames(1);
        int opened = 0;
        for (int i = 0; i < 10; ++i) {
            AttackerOf(*pusher).Attack();
            opened += push.Trigger()->enabled();
            // Closed again after each attack, so that an open box in the next turn can only come
            // from the next attack.
            push.Trigger()->SetEnabled(false);
        }
        EXPECT_EQ(opened, chance > 0 ? 10 : 0) << chance;
        // Removed at once and not at the end of the frame, so the pusher of the next turn does not
        // share the place with this one.
        engine::DestroyImmediate(*pusher);
    }
}

class JumpBackTest : public ActiveSkillsTest {
protected:
    JumpBack& Archer() {
        auto& archer = Unit(UnitType::RestlessArcher, Side::Friend);
        auto& jump = archer.AddComponent<JumpBack>();
        jump._reloadTime = 5.0f;
        jump._jumpDistance = 3.0f;
        jump._maxDistance = 4.0f;
        jump._withJump = 1.0f;
        jump._jumpDuration = 0.4f;
        jump._checkObstacleMask = Layers::WallMask;
        archer_ = &archer;
        return jump;
    }
    engine::GameObject* archer_ = nullptr;
};

TEST_F(JumpBackTest, LeapsBackFromAMeleeUnitOnceAReload) {
    auto& jump = Archer();
    auto& melee = Unit(UnitType::Legionary, Side::Enemy, {0, 0, 2});
    Frames(1);
    Aim(*archer_, &melee);
    // Leaves ample time for the jump of 0.4 seconds to finish before the landing place is read.
    Wait(1.0f);
    EXPECT_EQ(jump.Jumps(), 1);
    // The leap of 3 leads straight away from the enemy in front: from z 0 to -3.
    EXPECT_NEAR(archer_->transform().position().z, -3.0f, 1e-4f);
    // The enemy is again 2 away from the archer, well inside the limit of 4. At most 3 seconds of
    // the 5-second reload have passed when the test looks, so only the reload can hold the archer
    // back.
    melee.transform().SetPosition({0, 0, -1});
    Wait(2.0f);
    EXPECT_EQ(jump.Jumps(), 1) << "reloading";
}

TEST_F(JumpBackTest, AWallBehindATitanOrARangedTargetKeepsItInPlace) {
    auto& jump = Archer();
    auto& wall = engine::GameObject::Create("Wall");
    wall.SetLayer(Layers::WallNumber);
    // The wall's near face is at z -3.1, only 0.1 behind the point where the leap would end.
    wall.transform().SetPosition({0, 0, -3.2f});
    wall.AddComponent<engine::BoxCollider>().size = engine::Vector3(5, 2, 0.2f);
    auto& melee = Unit(UnitType::Legionary, Side::Enemy, {0, 0, 2});
    auto& titan = Unit(UnitType::FireTitan, Side::Enemy, {1, 0, 2});
    auto& ranged = Unit(UnitType::Buccaneer, Side::Enemy, {2, 0, 2});
    Frames(1);
    // The wall stands throughout the three aims. The melee unit is the one whose refusal depends
    // on it, as the last part of the test shows.
    for (auto* target : {&melee, &titan, &ranged}) {
        Aim(*archer_, target);
        Wait(0.5f);
    }
    EXPECT_EQ(jump.Jumps(), 0);
    // With the wall gone, the same melee target brings the jump within half a second. The refusals
    // before it therefore started no reload.
    engine::DestroyImmediate(wall);
    Aim(*archer_, &melee);
    Wait(0.5f);
    EXPECT_EQ(jump.Jumps(), 1);
    EXPECT_EQ(Logged(engine::LogType::Exception).size(), 0u);
}

}  // namespace
}  // namespace battle_test
