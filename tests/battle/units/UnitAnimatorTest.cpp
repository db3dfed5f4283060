// The unit animator: the calibration of long attack animations, swing triggers, variants, the
// stand-up hook, the win animation and the idle desync.
#include "battle/units/UnitAnimator.h"

#include <map>
#include <set>
#include <string>

#include "battle/units/BattleHooks.h"
#include "battle/units/UnitAnimatorStates.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

using engine::AnimatorControllerBuilder;

// Idle, and attack states of the given lengths (the first on "Attack", the others on jump
// triggers "JumpAttack", "JumpAttack1", ...), each reporting its entry.
std::shared_ptr<const engine::AnimatorController> Controller(std::vector<float> attacks, bool idle = true) {
    // The state declared first is the resting one, and the tests rely on the animator starting
    // there. Attack states hang off it by trigger and go back to it.
    AnimatorControllerBuilder b("Test");
    b.Float("AttackSpeedMultiplier", 1.0f).Int("AttackIndex").Trigger("Attack").Trigger("BreakAttack").Trigger("OnGameWin");
    b.State(idle ? "Idle - Walk" : "Stand", 1.0f).Loop();
    const std::string rest = idle ? "Idle - Walk" : "Stand";
    // Index 0 gives "Attack", 1 gives "JumpAttack" and 2 gives "JumpAttack1", so three lengths
    // make two jump triggers. "Attack" is already declared above, which is why only later indexes
    // add a trigger.
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        const std::string state = i == 0 ? "Attack" : i == 1 ? "JumpAttack" : "JumpAttack" + std::to_string(i - 1);
        if (i > 0) b.Trigger(state);
        // The speed parameter ties the state's playing speed to the multiplier that the
        // calibration writes, so a state of 1.2 s at 1.5 plays in 0.8 s.
        b.State(state, attacks[i]).SpeedParameter("AttackSpeedMultiplier").Behaviour<AttackState>();
        b.Transition(rest, state).When(state);
        b.Transition(state, rest).ExitTime(1.0f);
    }
    return b.Build();
}

class UnitAnimatorTest : public UnitFixture {
protected:
    // A unit whose animator, driver and melee attacker (damage delay `damageDelay`) use `controller`.
    engine::GameObject& Animated(UnitType type, std::shared_ptr<const engine::AnimatorController> controller,
                                 float damageDelay = 0.6f, Side side = Side::Friend) {
        // The attacker joins after the driver, so the driver can only pick it up once a frame
        // runs. Callers change fields first and then call Frames.
        engine::GameObject& unit = Unit(type, side);
        unit.AddComponent<engine::Animator>(std::move(controller));
        unit.AddComponent<UnitAnimator>();
        unit.AddComponent<Kelmora::Attacker>().damageDelay = damageDelay;
        return unit;
    }
    static engine::Animator& AnimatorOf(engine::GameObject& o) { return *o.GetComponent<engine::Animator>(); }
};

TEST_F(UnitAnimatorTest, ALongAttackAnimationIsSpedUpToFitThePeriodAndTheHitWithIt) {
    struct Case {
        UnitType type;  // Skeleton: period 0.8 s; Raider: period 0
        float animation, multiplier, damageDelay;
    };
    // A multiplier is animation over period, and the delay is divided by it: 1.2 / 0.8 = 1.5 and
    // 0.6 / 1.5 = 0.4. An animation of 0.5 s already fits into 0.8 s and is not slowed down to
    // fill it. A period of 0 gives nothing to divide by, so the raider keeps 1.0 and its own
    // delay.
    const Case cases[] = {{UnitType::Skeleton, 1.2f, 1.5f, 0.4f},
                          {UnitType::Skeleton, 0.5f, 1.0f, 0.6f},
                          {UnitType::Raider, 1.2f, 1.0f, 0.6f}};
    for (const Case& c : cases) {
        engine::GameObject& unit = Animated(c.type, Controller({c.animation}));
        Frames(4);
        EXPECT_TRUE(Get<UnitAnimator>(unit).Calibrated());
        EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("AttackSpeedMultiplier"), c.multiplier) << c.animation;
        EXPECT_FLOAT_EQ(Get<Kelmora::Attacker>(unit).DamageDelay(), c.damageDelay) << c.animation;
        // The unit goes before the next case builds its own, so one calibrated unit exists at a
        // time.
        engine::Destroy(unit);
        Frames(1);
    }
}

TEST_F(UnitAnimatorTest, SwingsFireJumpAttacksAboutThreeInFiveAndTheRestThePlainAttack) {
    engine::GameObject& unit = Animated(UnitType::Pirate, Controller({0.5f, 0.5f, 0.5f}));
    Frames(1);
    auto& driver = Get<UnitAnimator>(unit);
    // The shares below only hold with two jump triggers, so the test stops here if the driver
    // found another number.
    ASSERT_EQ(driver.JumpAttackTriggersCount(), 2);
    std::map<std::string, int> fired;
    const int swings = 3000;
    for (int i = 0; i < swings; ++i) {
        driver.PlayAttackAnimation();
        // No frame runs inside the loop, so the controller cannot consume a trigger before it is
        // read. Each one is reset after reading, or it would be counted again on the next swing.
        for (const char* trigger : {"Attack", "JumpAttack", "JumpAttack1"}) {
            if (AnimatorOf(unit).GetBool(trigger)) ++fired[trigger];
            AnimatorOf(unit).ResetTrigger(trigger);
        }
    }
    EXPECT_EQ(fired["Attack"] + fired["JumpAttack"] + fired["JumpAttack1"], swings);
    // Jump attacks take 0.6 of the swings, split evenly into 0.3 each, which leaves 0.4 for the
    // plain attack. The tolerance of 0.03 is 90 swings in 3000, more than three standard
    // deviations, so chance rarely breaks it.
    EXPECT_NEAR(fired["Attack"] / double(swings), 0.4, 0.03);
    EXPECT_NEAR(fired["JumpAttack"] / double(swings), 0.3, 0.03);
    EXPECT_NEAR(fired["JumpAttack1"] / double(swings), 0.3, 0.03);
}

TEST_F(UnitAnimatorTest, WithoutJumpTriggersEverySwingFiresAttackWithAVariantIndex) {
    engine::GameObject& unit = Animated(UnitType::Pirate, Controller({0.5f}));
    auto& driver = Get<UnitAnimator>(unit);
    // One attack state means no jump triggers, so the variants come from these two fields. The
    // delay list needs one entry for each of the three variants, since the drawn index selects
    // from it.
    driver.attacksCount = 3;
    driver.damageDelayFromAttack = {0.1f, 0.2f, 0.3f};
    Frames(1);
    std::set<int> indexes;
    for (int i = 0; i < 200; ++i) {
        driver.PlayAttackAnimation();
        EXPECT_TRUE(AnimatorOf(unit).GetBool("Attack"));
        AnimatorOf(unit).ResetTrigger("Attack");
        indexes.insert(AnimatorOf(unit).GetInteger("AttackIndex"));
        // The delay must belong to the variant just drawn: index 0 gives 0.1, index 2 gives 0.3.
        EXPECT_FLOAT_EQ(driver.GetAttackDelay(), 0.1f * static_cast<float>(AnimatorOf(unit).GetInteger("AttackIndex") + 1));
    }
    // With 200 even draws from three, missing one is practically impossible, so a gap here means
    // the range is wrong. An index of 3 would fail as well.
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 2}));
}

TEST_F(UnitAnimatorTest, RandomAttackStateDrawsFromAllItsVariants) {
    auto& object = engine::GameObject::Create("Animated");
    auto& animator = object.AddComponent<engine::Animator>(AnimatorControllerBuilder("V").Int("Variant").State("S", 1).Build());
    // The hook is called by hand rather than through a state of the controller, so only its draw
    // and the parameter it writes are tested.
    RandomAttackState hook(3, "Variant");
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        hook.OnStateEnter(animator, engine::AnimatorStateInfo{}, 0);
        seen.insert(animator.GetInteger("Variant"));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(UnitAnimatorTest, OnlyUnitsOfTheWinningSquadPlayTheWin) {
    engine::GameObject& winner = Animated(UnitType::Pirate, Controller({0.5f}), 0.6f, Side::Friend);
    engine::GameObject& loser = Animated(UnitType::Pirate, Controller({0.5f}), 0.6f, Side::Enemy);
    engine::GameObject& alone = Animated(UnitType::Pirate, Controller({0.5f}));
    // This unit is on the winning side like the first, so only the lack of a squad can keep it
    // from playing the win.
    Get<FakeUnit>(alone).squad.Reset();
    Frames(1);
    BattleHooks::OnGameEndResult().Invoke(Side::Friend);
    EXPECT_TRUE(AnimatorOf(winner).GetBool("OnGameWin"));
    EXPECT_FALSE(AnimatorOf(loser).GetBool("OnGameWin"));
    EXPECT_FALSE(AnimatorOf(alone).GetBool("OnGameWin"));
    // A disabled driver has left the end-result event.
    Get<UnitAnimator>(loser).SetEnabled(false);
    // This time the loser's own side wins, so its trigger would be set if the disabled driver were
    // still listening.
    BattleHooks::OnGameEndResult().Invoke(Side::Enemy);
    EXPECT_FALSE(AnimatorOf(loser).GetBool("OnGameWin"));
}

TEST_F(UnitAnimatorTest, LeavingTheStandUpStateCompletesTheStandUp) {
    // A controller of its own, since the shared one has no stand-up state. Leaving "StandUp" by
    // exit time is what fires the hook; no trigger is involved.
    AnimatorControllerBuilder b("StandUp");
    b.Float("AttackSpeedMultiplier", 1).Trigger("Attack");
    b.State("StandUp", 0.3f).Behaviour<StandUpState>();
    b.State("Idle - Walk", 1.0f).Loop();
    b.Transition("StandUp", "Idle - Walk").ExitTime(1.0f);
    engine::GameObject& unit = Animated(UnitType::Pirate, b.Build());
    // Ten frames must end inside the 0.3 s state and the twenty-five in total after it. Both
    // counts depend on the fixture's time step and have to change with it.
    Frames(10);
    EXPECT_FALSE(Get<UnitAnimator>(unit).StandUpAnimationComplete());
    Frames(15);
    EXPECT_TRUE(Get<UnitAnimator>(unit).StandUpAnimationComplete());
}

TEST_F(UnitAnimatorTest, ADesyncWithoutTheIdleStateLogsAndChangesNothing) {
    // Passing false names the resting state "Stand", so the "Idle - Walk" state that the desync
    // looks for does not exist.
    engine::GameObject& unit = Animated(UnitType::Pirate, Controller({0.5f}, false));
    Frames(1);
    Get<UnitAnimator>(unit).DesyncIdleAnimation(unit);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Unit Pirate animation controller idle animation name called not properly."), 1);
}

}  // namespace
}  // namespace battle_test
