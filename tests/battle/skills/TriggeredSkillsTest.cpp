// The skills a unit's own events set off, with a seeded random source and the test's own
// numbers: slows on hit, the paddle blow, the dying oath, the first-target dash, shots that pass
// between the bones, the log's knock-back, the effect display and the big units' step dust.
#include <gtest/gtest.h>

#include "battle/skills/BetweenBones.h"
#include "battle/skills/Cold.h"
#include "battle/skills/IcicleAttack.h"
#include "battle/skills/Log.h"
#include "battle/skills/Oath.h"
#include "battle/skills/PaddleBruise.h"
#include "battle/skills/StepVfxSpawner.h"
#include "battle/skills/Take.h"
#include "battle/skills/UnitSkillEffectSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/battle/skills/SkillFixture.h"

namespace battle_test {
namespace {

class TriggeredSkillsTest : public SkillFixture {
protected:
    // Speed factor of a unit now against its level value.
    static float SpeedFactor(engine::GameObject& unit, float base) { return StatsOf(unit).Speed() / base; }
};

// One row for ColdTest: the name becomes the end of the test's name, the chance goes into the Cold
// block, and slowed picks the speed expected after one attack.
struct SlowCase {
    const char* name;
    float chance;
    UnitType target;
    bool slowed;
};

class ColdTest : public TriggeredSkillsTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(ColdTest, SlowsUnitTargetsOnHitsWithinItsChance) {
    const SlowCase c = GetParam();
    // The chance is configured as text, so 1.0f arrives as 1.000000 and 0.0f as 0.000000. The
    // factor of 0.5 is the one the final check multiplies by.
    UseSkills(Block("Cold", {{"Chance", std::to_string(c.chance)}, {"MultiplySpeed", "0.5"}, {"Duration", "3"}}));
    auto& shooter = Unit(UnitType::FrostyShooter, Side::Friend);
    shooter.AddComponent<Cold>();
    auto& target = Unit(c.target, Side::Enemy, {3, 0, 0});
    Frames(1);
    // The baseline is read from the target itself, because the rows use unit types whose level
    // speeds may differ, and it is read before the shooter has aimed or attacked.
    const float before = StatsOf(target).Speed();
    Aim(shooter, &target);
    // The digest is taken right before the attack, so only the attack can change it. The check
    // holds for all three rows: a skill that skipped the draw for a titan or at chance zero would
    // fail here, and would shift the later results of a seeded run.
    const auto digest = engine::Random::StateDigest();
    AttackerOf(shooter).Attack();
    EXPECT_NE(engine::Random::StateDigest(), digest) << "a draw is made at every hit";
    // Halving a float is exact, so strict equality works for the slowed row and also shows that a
    // spared target's speed did not move at all.
    EXPECT_EQ(StatsOf(target).Speed(), c.slowed ? before * 0.5f : before);
}

// Chances of one and zero make the outcome independent of the number drawn. The titan row differs
// from the first only in its target, so the kind of unit alone must account for the missing slow.
INSTANTIATE_TEST_SUITE_P(Cases, ColdTest,
                         ::testing::Values(SlowCase{"ChanceOneSlowsAUnit", 1.0f, UnitType::Legionary, true},
                                           SlowCase{"ChanceOneSparesATitan", 1.0f, UnitType::FireTitan, false},
                                           SlowCase{"ChanceZeroNeverSlows", 0.0f, UnitType::Legionary, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggeredSkillsTest, ColdOnEveryHitRestartsItsOneSlow) {
    UseSkills(Block("Cold", {{"Chance", "1"}, {"MultiplySpeed", "0.5"}, {"Duration", "3"}}));
    auto& shooter = Unit(UnitType::FrostyShooter, Side::Friend);
    shooter.AddComponent<Cold>();
    auto& target = Unit(UnitType::Legionary, Side::Enemy, {3, 0, 0});
    Frames(1);
    Aim(shooter, &target);
    AttackerOf(shooter).Attack();
    // The predicate never turns true, so RunUntil uses up its whole limit and serves as a plain
    // wait. This one ends at 2 s, while the first 3 s slow is still running.
    RunUntil([] { return false; }, 2.0f);
    AttackerOf(shooter).Attack();
    // Two slows multiplied together would give 0.25. The 3.0 is the Legionary's unslowed speed,
    // which the last check expects back.
    EXPECT_FLOAT_EQ(SpeedFactor(target, 3.0f), 0.5f) << "not stacked";
    // This is 4.5 s after the first hit and 2.5 s after the second. A slow still timed from the
    // first hit would have ended at 3 s.
    RunUntil([] { return false; }, 2.5f);
    EXPECT_FLOAT_EQ(SpeedFactor(target, 3.0f), 0.5f) << "the second slow counts from its own hit";
    // The second slow ends at 2 + 3 = 5 s and this wait reaches 5.2 s, which leaves a margin for
    // rounding to whole frames.
    RunUntil([] { return false; }, 0.7f);
    EXPECT_FLOAT_EQ(StatsOf(target).Speed(), 3.0f);
}

TEST_F(TriggeredSkillsTest, AZeroFactorTurnsASlowOffWithOneWarning) {
    // Both skills get a chance of one, so the zero factor is the only setting left that can keep
    // the target from being slowed.
    UseSkills(Block("Cold", {{"Chance", "1"}, {"MultiplySpeed", "0"}, {"Duration", "3"}}) +
              Block("IcicleAttack", {{"BigChance", "1"}, {"SmallChance", "1"}, {"MultiplySpeed", "0"}, {"Duration", "3"}}));
    auto& a = Unit(UnitType::FrostyShooter, Side::Friend);
    a.AddComponent<Cold>();
    auto& b = Unit(UnitType::FrostyShooter, Side::Friend, {0, 0, 1});
    b.AddComponent<Cold>();
    auto& c = Unit(UnitType::IceWarrior, Side::Friend, {0, 0, 2});
    c.AddComponent<IcicleAttack>();
    auto& target = Unit(UnitType::Legionary, Side::Enemy, {3, 0, 0});
    Frames(1);
    // Each attacker hits twice, which makes four hits under Cold from two separate components and
    // two under IcicleAttack. A warning per hit would give four Cold lines and a warning per
    // component two; the single line expected means the limit is shared by both Cold components.
    for (auto* attacker : {&a, &b, &c}) {
        Aim(*attacker, &target);
        AttackerOf(*attacker).Attack();
        AttackerOf(*attacker).Attack();
    }
    EXPECT_EQ(StatsOf(target).Speed(), 3.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[Cold]"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[IcicleAttack]"), 1);
    // The speed check alone would miss a modifier that was added without changing the speed. The
    // count would show it, since a registered slow would raise it above 2.
    EXPECT_EQ(StatsOf(target).RunningModifiers(), 2u) << "only the elemental bonus";
}

// The chances stay text because they go into the configuration block as they are. Setting one to 1
// and the other to 0 reveals which of the two the skill consulted.
struct IcicleCase {
    const char* name;
    const char* big;
    const char* small;
    UnitType target;
    bool slowed;
};

class IcicleAttackTest : public TriggeredSkillsTest, public ::testing::WithParamInterface<IcicleCase> {};

TEST_P(IcicleAttackTest, AloneOrInASquadDecidesTheChance) {
    const IcicleCase c = GetParam();
    UseSkills(Block("IcicleAttack", {{"BigChance", c.big}, {"SmallChance", c.small}, {"MultiplySpeed", "0.5"}, {"Duration", "2"}}));
    auto& warrior = Unit(UnitType::IceWarrior, Side::Friend);
    warrior.AddComponent<IcicleAttack>();
    auto& target = Unit(c.target, Side::Enemy, {1, 0, 0});
    Frames(1);
    const float before = StatsOf(target).Speed();
    Aim(warrior, &target);
    AttackerOf(warrior).Attack();
    EXPECT_EQ(StatsOf(target).Speed(), c.slowed ? before * 0.5f : before);
    // A row that expects no slow would also pass if the skill had thrown before applying one, so
    // the log must hold no exception either.
    EXPECT_EQ(Logged(engine::LogType::Exception).size(), 0u);
}

// The Centurion stands for a squad of one and the Pirate for a squad of three. With big 1 and
// small 0 the first is slowed and the second is not; swapping the values slows the Pirate, which
// ties the choice to squad size. The titan has both chances at 1, so only its kind can spare it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IcicleAttackTest,
    ::testing::Values(IcicleCase{"ASquadOfOneUsesTheBigChance", "1", "0", UnitType::Centurion, true},
                      IcicleCase{"ASquadOfThreeUsesTheSmallChance", "1", "0", UnitType::Pirate, false},
                      IcicleCase{"ASquadOfThreeHitWithTheSmallChance", "0", "1", UnitType::Pirate, true},
                      IcicleCase{"ATitanIsLeftAlone", "1", "1", UnitType::FireTitan, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggeredSkillsTest, PaddleBruiseSparesBigUnitsAndATargetGoneInTheDelay) {
    UseSkills(Block("PaddleBruise", {{"Chance", "1"}, {"MultiplyAttackDelay", "1.5"}, {"Duration", "3"}}));
    auto& sailor = Unit(UnitType::Sailor, Side::Friend);
    sailor.AddComponent<engine::Animator>();
    // The blow takes effect 0.3 s after the swing. The waits below are chosen around that figure:
    // five frames stop short of it, while 0.4 s and 0.5 s go past it.
    sailor.AddComponent<PaddleBruise>().delay = 0.3f;
    std::vector<engine::GameObject*> big;
    for (UnitType type : {UnitType::Centurion, UnitType::FireTitan, UnitType::DoomGolem})
        big.push_back(&Unit(type, Side::Enemy, {2, 0, 0}));
    auto& legionary = Unit(UnitType::Legionary, Side::Enemy, {2, 0, 1});
    auto& gone = Unit(UnitType::Militia, Side::Enemy, {2, 0, 2});
    Frames(1);
    // The 0.5 s wait outlasts the 0.3 s delay, so an unchanged attack delay means that the unit
    // was spared and not that the blow is still pending.
    for (engine::GameObject* target : big) {
        const float before = StatsOf(*target).Delay();
        Aim(sailor, target);
        AttackerOf(sailor).Swing();
        RunUntil([] { return false; }, 0.5f);
        EXPECT_EQ(StatsOf(*target).Delay(), before) << target->name();
    }
    const float before = StatsOf(legionary).Delay();
    Aim(sailor, &legionary);
    AttackerOf(sailor).Swing();
    Frames(5);
    EXPECT_EQ(StatsOf(legionary).Delay(), before) << "not before the delay";
    // The Legionary is the counterpart to the big units: under the same settings its attack delay
    // must grow by the configured 1.5, which proves that the blow does arrive in this setup.
    RunUntil([] { return false; }, 0.4f);
    EXPECT_FLOAT_EQ(StatsOf(legionary).Delay(), before * 1.5f);

    Aim(sailor, &gone);
    AttackerOf(sailor).Swing();
    // The target goes after the swing has begun but before its 0.3 s are over. The wait that
    // follows carries the pending blow past its moment, when it must cope with a missing target
    // without logging an exception.
    engine::Destroy(gone);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(Logged(engine::LogType::Exception).size(), 0u);
}

TEST_F(TriggeredSkillsTest, TakeSpeedsUpAtTheFirstTargetOnly) {
    UseSkills(Block("Take", {{"AdditionalSpeed", "1.5"}, {"Duration", "4"}}));
    auto& raider = Unit(UnitType::Raider, Side::Friend);
    auto& take = raider.AddComponent<Take>();
    auto& first = Unit(UnitType::Legionary, Side::Enemy, {2, 0, 0});
    auto& second = Unit(UnitType::Legionary, Side::Enemy, {2, 0, 2});
    Frames(1);
    Aim(raider, &first);
    // The Raider's own 4.2 plus the configured 1.5 gives 5.7 as soon as the first target is set,
    // with no frame in between.
    EXPECT_FLOAT_EQ(StatsOf(raider).Speed(), 4.2f + 1.5f);
    // Both changes of target happen while the boost is running. A second boost added on top would
    // read 7.2.
    Aim(raider, &second);
    Aim(raider, &first);
    EXPECT_FLOAT_EQ(StatsOf(raider).Speed(), 4.2f + 1.5f);
    EXPECT_TRUE(take.Used());
    // The boost lasts 4 s, so at 4.1 s the speed is back at 4.2. Aiming only after that makes a
    // renewed boost visible as 5.7.
    RunUntil([] { return false; }, 4.1f);
    Aim(raider, &second);
    EXPECT_FLOAT_EQ(StatsOf(raider).Speed(), 4.2f) << "never again";
}

// The range and area flags are passed to AttackData in this order, and lands says whether the
// skeleton must lose points.
struct BonesCase {
    const char* name;
    const char* chance;
    bool range;
    bool area;
    bool lands;
};

class BetweenBonesTest : public TriggeredSkillsTest, public ::testing::WithParamInterface<BonesCase> {};

TEST_P(BetweenBonesTest, OnlySingleRangedHitsCanPass) {
    const BonesCase c = GetParam();
    UseSkills(Block("BetweenBones", {{"Chance", c.chance}}));
    auto& skeleton = Unit(UnitType::Skeleton, Side::Enemy);
    skeleton.AddComponent<BetweenBones>();
    Frames(1);
    const int before = HealthOf(skeleton).Points();
    // The comparison is stricter one way than the other: where lands is false all five hits must
    // pass, while a single landed hit satisfies a row where it is true.
    for (int i = 0; i < 5; ++i) HealthOf(skeleton).Damage(GameCore::AttackData(UnitElement::Physical, 1, c.range, c.area));
    EXPECT_EQ(HealthOf(skeleton).Points() < before, c.lands);
}

// Only the third row lets the shots through. The melee and area rows each differ from it in one
// flag and the last row in the chance alone, so each condition is tested by itself.
INSTANTIATE_TEST_SUITE_P(Cases, BetweenBonesTest,
                         ::testing::Values(BonesCase{"MeleeLandsAtOne", "1", false, false, true},
                                           BonesCase{"AreaLandsAtOne", "1", true, true, true},
                                           BonesCase{"RangedPassesAtOne", "1", true, false, false},
                                           BonesCase{"RangedLandsAtZero", "0", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggeredSkillsTest, OathBuffsTheDyingUnitsOwnSideOnly) {
    UseSkills(Block("Oath", {{"AdditionalDamage", "5"}, {"Duration", "6"}, {"Radius", "6"}}));
    auto& dying = Unit(UnitType::Legionary, Side::Enemy);
    dying.AddComponent<Oath>();
    // Against the radius of 6, this unit stands at 3 and the far one at 9. The foe is also at 3,
    // so its side and not its distance must be what excludes it.
    auto& near = Unit(UnitType::Legionary, Side::Enemy, {3, 0, 0});
    auto& far = Unit(UnitType::Legionary, Side::Enemy, {9, 0, 0});
    auto& foe = Unit(UnitType::Legionary, Side::Friend, {0, 0, 3});
    Frames(2);
    // One base value serves all three checks because the three units are all Legionaries.
    const int base = StatsOf(near).Damage();
    // The oath has to act inside this call, since the damage is read straight afterwards without
    // running a frame.
    HealthOf(dying).SetPoints(0);
    EXPECT_EQ(StatsOf(near).Damage(), base + 5);
    EXPECT_EQ(StatsOf(far).Damage(), base);
    EXPECT_EQ(StatsOf(foe).Damage(), base);
}

TEST_F(TriggeredSkillsTest, TheLogKnocksBackTheFirstUnitHitAfterBuildingsUpToTheBorder) {
    auto& graph = engine::PathfindingSystem::Instance().AddGridGraph("Main");
    // A grid 64 units wide and centred on the origin ends at x = 32. The first unit starts at 26,
    // and a push of 10 would take it to 36, so it has to stop at the border.
    graph.SetDimensions(64, 64, 1.0f);
    auto& thrower = Unit(UnitType::Thrower, Side::Friend, {20, 0, 0});
    auto& log = thrower.AddComponent<SkillComponents::Log>();
    log._pushAwayDistance = 10.0f;
    // At this speed the full 10 units would take 1 s. The clamped way is 32 - 26 = 6 units, or 0.6
    // s, and so fits into the 1 s run below.
    log._pushAwaySpeed = 10.0f;
    auto& building = Building({25, 0, 5});
    auto& first = Unit(UnitType::Legionary, Side::Enemy, {26, 0, 0});
    auto& second = Unit(UnitType::Legionary, Side::Enemy, {24, 0, 0});
    Frames(1);
    // The order of the three hits matters: the building comes first to show that it does not use
    // the skill up, then the unit that does, then a second unit that must find it spent.
    AttackerOf(thrower).Hit(HealthHandle(building));
    EXPECT_TRUE(log.Subscribed()) << "a building keeps the skill";
    AttackerOf(thrower).Hit(HealthHandle(first));
    EXPECT_FALSE(log.Subscribed());
    AttackerOf(thrower).Hit(HealthHandle(second));
    RunUntil([] { return false; }, 1.0f);
    EXPECT_EQ(first.transform().position(), engine::Vector3(32, 0, 0)) << "clamped to the graph's half width";
    EXPECT_EQ(second.transform().position(), engine::Vector3(24, 0, 0));
    EXPECT_EQ(building.transform().position(), engine::Vector3(25, 0, 5));
}

TEST_F(TriggeredSkillsTest, ALogHitOnSomethingGoneCostsTheSkillQuietly) {
    auto& thrower = Unit(UnitType::Thrower, Side::Friend);
    auto& log = thrower.AddComponent<SkillComponents::Log>();
    auto& victim = Unit(UnitType::Legionary, Side::Enemy, {3, 0, 0});
    Frames(1);
    // The handle is made while the victim still exists. DestroyImmediate then removes the victim
    // at once, so the hit carries a handle to something already gone.
    const auto handle = HealthHandle(victim);
    engine::DestroyImmediate(victim);
    AttackerOf(thrower).Hit(handle);
    // Unlike the building in the test above, a vanished target does use the skill up.
    EXPECT_FALSE(log.Subscribed());
    EXPECT_EQ(Logged(engine::LogType::Exception).size(), 0u);
}

TEST_F(TriggeredSkillsTest, ASecondSpawnOfTheSameSkillKeepsItsEffectToItsOwnEnd) {
    auto& unit = Unit(UnitType::Legionary, Side::Friend);
    auto& spawner = unit.AddComponent<UnitSkillEffectSpawner>();
    spawner._vfxTransform = &unit.transform();
    // The template is a name and a function that fills a new root object. Only Cold has an entry,
    // which is why the Oath spawn below has nothing to show.
    spawner._skillEffectHandlers.emplace_back(Skills::SkillId::Cold, engine::Template{"Frost", [](engine::GameObject& root) {
                                                                          root.AddComponent<engine::ParticleSystem>();
                                                                      }});
    Frames(1);
    spawner.Spawn(Skills::SkillId::Oath, 5.0f);  // no entry: nothing shown
    spawner.Spawn(Skills::SkillId::Cold, 5.0f);
    const auto* handler = spawner.Find(Skills::SkillId::Cold);
    ASSERT_NE(handler->Effect(), nullptr);
    EXPECT_EQ(handler->Effect()->transform().parent(), &unit.transform());
    RunUntil([] { return false; }, 1.0f);
    // This spawn comes at 1 s and lasts 5 s, so the effect should end at 6 s. The checks at 5.8 s
    // and 6.2 s lie on either side of that; the first spawn's end, if still in force, would have
    // switched the effect off at 5 s.
    spawner.Spawn(Skills::SkillId::Cold, 5.0f);
    RunUntil([] { return false; }, 4.8f);
    EXPECT_TRUE(handler->Effect()->activeSelf()) << "5.8 s after the first";
    RunUntil([] { return false; }, 0.4f);
    EXPECT_FALSE(handler->Effect()->activeSelf()) << "6.2 s after the first";
    EXPECT_EQ(unit.transform().childCount(), 1) << "one instance, reused";
}

TEST_F(TriggeredSkillsTest, TheStatisticsShowTheirSkillModifiers) {
    UseSkills(Block("Cold", {{"Chance", "1"}, {"MultiplySpeed", "0.5"}, {"Duration", "3"}}));
    auto& shooter = Unit(UnitType::FrostyShooter, Side::Friend);
    shooter.AddComponent<Cold>();
    auto& target = Unit(UnitType::Legionary, Side::Enemy, {2, 0, 0});
    auto& spawner = target.AddComponent<UnitSkillEffectSpawner>();
    // The template adds nothing to its object, because the test only asks whether an effect gets
    // switched on. The test never calls Spawn itself: the attack's slow on the target has to bring
    // the effect about.
    spawner._skillEffectHandlers.emplace_back(Skills::SkillId::Cold, engine::Template{"Frost", [](engine::GameObject&) {}});
    Frames(1);
    Aim(shooter, &target);
    AttackerOf(shooter).Attack();
    ASSERT_NE(spawner.Find(Skills::SkillId::Cold)->Effect(), nullptr);
    EXPECT_TRUE(spawner.Find(Skills::SkillId::Cold)->Effect()->activeSelf());
}

TEST_F(TriggeredSkillsTest, StepDustNeedsAThirdOfFullPaceAndTheHeavyBlowAlwaysShows) {
    // The two values lie just below and just above one third, so a limit moved by more than a
    // hundred-thousandth would fail one of them.
    EXPECT_FALSE(StepVfxSpawner::CanCreateStepVFX(0.33333f));
    EXPECT_TRUE(StepVfxSpawner::CanCreateStepVFX(0.33334f));

    auto& titan = engine::GameObject::Create("Titan");
    auto& steps = titan.AddComponent<StepVfxSpawner>();
    steps._leftLegVfx = &titan.transform();
    steps._attackVfxPlace = &titan.transform();
    // The template's function captures this counter by reference, so it counts the objects built.
    // Steps and blows share the template, and the counter would show dust from either.
    int made = 0;
    const engine::Template dust{"Dust", [&made](engine::GameObject& root) {
                                    ++made;
                                    // A looping system would never end, and the wait for the dust
                                    // to disappear would run into its limit.
                                    root.AddComponent<engine::ParticleSystem>().main.loop = false;
                                }};
    steps._legVfx = dust;
    steps._attackVfx = dust;
    Frames(1);
    steps.LeftStep();  // no unit animator: standing still
    EXPECT_EQ(made, 0);
    engine::AnimationEvent blow;
    blow.functionName = "HugeAttack";
    // The same motionless object that raised no step dust must raise dust for the blow, so the
    // pace limit does not apply here.
    EXPECT_TRUE(steps.OnAnimationEvent(blow));
    EXPECT_EQ(made, 1);
    // Without this check the later search for the dust could succeed merely because none was ever
    // made.
    ASSERT_NE(engine::GameObject::Find("Dust"), nullptr);
    // Here the predicate can turn true, so the wait stops once the dust is gone and 12 s is only
    // the upper limit.
    RunUntil([] { return engine::GameObject::Find("Dust") == nullptr; }, 12.0f);
    EXPECT_EQ(engine::GameObject::Find("Dust"), nullptr) << "gone once its particles ended";
}

}  // namespace
}  // namespace battle_test
