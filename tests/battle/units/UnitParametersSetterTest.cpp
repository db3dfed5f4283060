// Unit statistics: level scaling, the titan's record, the elemental bonus and timed modifiers
// that undo exactly.
#include "battle/units/UnitParametersSetter.h"

#include <cmath>
#include <cstring>

#include "battle/units/BattleHooks.h"
#include "foundation/config/TitanStorage.h"
#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

using SkillId = Skills::SkillId;

class UnitParametersSetterTest : public UnitFixture {
protected:
    // The same bits, not just a close value.
    static bool Exactly(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // Rounds to the nearest frame, because a float quotient just below a whole number would lose a
    // frame if it were cut off.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Dt))); }
};

TEST_F(UnitParametersSetterTest, StatisticsGrowWithTheLevelFromTheirBases) {
    // Militia: health 100 +10 %, attack 40 +10 %, speed 4 +10 %, period 1.0 -1 % a level.
    for (int level = 0; level <= 9; ++level) {
        engine::GameObject& unit = Unit(UnitType::Militia, Side::Friend, {}, level);
        Frames(1);
        // Whole-number statistics drop the fraction: at level 3 the growth is 1.331, so health is
        // 133 and damage 53, while speed stays 5.324. The expected values use the same float
        // arithmetic, so both sides are cut off alike near whole numbers.
        const float growth = std::pow(1.1f, static_cast<float>(level));
        EXPECT_EQ(StatsOf(unit).HealthPoints(), static_cast<int>(100.0f * growth)) << level;
        EXPECT_EQ(HealthOf(unit).Points(), static_cast<int>(100.0f * growth)) << level;
        EXPECT_EQ(StatsOf(unit).Damage(), static_cast<int>(40.0f * growth)) << level;
        EXPECT_FLOAT_EQ(StatsOf(unit).Speed(), 4.0f * growth) << level;
        EXPECT_FLOAT_EQ(StatsOf(unit).Delay(), std::pow(0.99f, static_cast<float>(level))) << level;
        // The attack area stays at its base of 2 whatever the level.
        EXPECT_FLOAT_EQ(StatsOf(unit).AttackArea(), 2.0f) << level;
        EXPECT_FALSE(StatsOf(unit).Range());
        EXPECT_TRUE(StatsOf(unit).GetAttackData().area);
    }
}

TEST_F(UnitParametersSetterTest, TheElementalBonusRaisesDamageAndHealthFromTheStart) {
    // The last argument is the bonus, 0.2: the pirate's 50 damage becomes 60 and its 100 health
    // becomes 120.
    engine::GameObject& unit = Unit(UnitType::Pirate, Side::Friend, {}, 0, 0.2f);
    Frames(1);
    EXPECT_EQ(StatsOf(unit).GetAttackData().damage, 60);
    EXPECT_EQ(HealthOf(unit).Points(), 120);
    EXPECT_EQ(StatsOf(unit).GetAttackData().unitElement, UnitElement::Fire);
    EXPECT_EQ(StatsOf(unit).HealthElement(), UnitElement::Water);
    // Oath's addition joins the bonus's; neither replaces the other.
    StatsOf(unit).AddDamage(5, 6, SkillId::Oath);
    EXPECT_EQ(StatsOf(unit).GetAttackData().damage, 65);
    // Just past Oath's 6 s, so its 5 points are gone while the bonus is still running.
    Seconds(6.1f);
    EXPECT_EQ(StatsOf(unit).GetAttackData().damage, 60);
}

TEST_F(UnitParametersSetterTest, AdditionsDropTheFractionBothWays) {
    engine::GameObject& unit = Unit(UnitType::Pirate, Side::Friend);
    Frames(1);
    // 2.9 counts as 2 when added and again when taken back: 50, 52, 50. Rounding differently on
    // the two ways would leave the damage shifted for good.
    StatsOf(unit).AddDamage(2.9f, 1.0f);
    EXPECT_EQ(StatsOf(unit).Damage(), 52);
    Seconds(1.1f);
    EXPECT_EQ(StatsOf(unit).Damage(), 50);
    // Raising the maximum fills the unit up to it; its expiry lowers only the maximum.
    HealthOf(unit).SetPoints(90);
    // The maximum goes from 100 to 120 and the points from 90 straight to 120. After the expiry
    // the points stay at 120, above the maximum of 100.
    StatsOf(unit).AddHealth(20.7f, 1.0f);
    EXPECT_EQ(HealthOf(unit).Points(), 120);
    Seconds(1.1f);
    EXPECT_EQ(StatsOf(unit).HealthPoints(), 100);
    EXPECT_EQ(HealthOf(unit).Points(), 120);
}

TEST_F(UnitParametersSetterTest, ColdThreeTimesRestoresTheSpeedExactly) {
    engine::GameObject& unit = Unit(UnitType::Militia, Side::Friend, {}, 3);
    Frames(1);
    const float base = StatsOf(unit).Speed();
    struct Step {
        float at;
        bool cold;  // apply Cold (0.5 for 3 s) at this moment
        float factor;
    };
    // A second Cold 2 s in replaces the first; a third after the speed came back slows again.
    const Step steps[] = {{0.0f, true, 0.5f}, {2.0f, true, 0.5f}, {4.9f, false, 0.5f},
                          {5.1f, false, 1.0f}, {6.0f, true, 0.5f}, {9.1f, false, 1.0f}};
    float now = 0.0f;
    for (const Step& step : steps) {
        // Waits only for the time since the previous step, so the moments in the table must not
        // decrease.
        Seconds(step.at - now);
        now = step.at;
        // Cold is applied before the speed is read, so a step sees its own slowing at once. At 2.0
        // s a stacked second Cold would show 0.25 instead of 0.5, and one that kept the first
        // expiry would be over by 4.9 s.
        if (step.cold) StatsOf(unit).MultiplySpeed(0.5f, 3.0f, SkillId::Cold);
        if (step.factor == 1.0f)
            EXPECT_TRUE(Exactly(StatsOf(unit).Speed(), base)) << "at " << step.at;
        else
            EXPECT_FLOAT_EQ(StatsOf(unit).Speed(), base * step.factor) << "at " << step.at;
    }
    // A Cold that was replaced or expired but still held in the list would raise this count.
    EXPECT_EQ(StatsOf(unit).RunningModifiers(), 2u);  // the bonus's two, 0 but running
}

TEST_F(UnitParametersSetterTest, OtherIdsStackAndAFactorOfZeroDividesNothing) {
    engine::GameObject& unit = Unit(UnitType::Militia, Side::Friend, {}, 7);
    Frames(1);
    const float base = StatsOf(unit).Speed();
    StatsOf(unit).MultiplySpeed(0.5f, 2.0f, SkillId::Cold);
    StatsOf(unit).MultiplySpeed(0.5f, 1.0f, SkillId::IcicleAttack);
    // Different ids multiply, 0.5 × 0.5, where a second modifier with the same id would have
    // replaced the first.
    EXPECT_FLOAT_EQ(StatsOf(unit).Speed(), base * 0.25f);
    // Without an id, this factor joins the two running ones. Undoing it by division would be 0 / 0
    // and leave the speed not a number, so the exact comparison below shows that the base is
    // recovered some other way.
    StatsOf(unit).MultiplySpeed(0.0f, 0.5f);
    EXPECT_EQ(StatsOf(unit).Speed(), 0.0f);
    Seconds(2.1f);
    EXPECT_TRUE(Exactly(StatsOf(unit).Speed(), base));
    // The period scales and adds too, read live.
    StatsOf(unit).MultiplyAttackDelay(1.5f, 1.0f, SkillId::PaddleBruise);
    StatsOf(unit).AddAttackDelay(0.25f, 1.0f);
    // The addition is not scaled by the factor: at level 7 the period is about 0.932, so 0.932 ×
    // 1.5 + 0.25 gives 1.648, not the 1.773 of adding first.
    EXPECT_FLOAT_EQ(StatsOf(unit).Delay(), std::pow(0.99f, 7.0f) * 1.5f + 0.25f);
}

TEST_F(UnitParametersSetterTest, AModifierStoppedWithItsObjectIsNeverUndone) {
    engine::GameObject& unit = Unit(UnitType::Pirate, Side::Friend);
    Frames(1);
    StatsOf(unit).AddSpeed(1.5f, 1.0f, SkillId::Take);
    // Deactivating half-way stops the pending expiry, and activating again does not resume it. The
    // pirate's speed of 3 therefore keeps the added 1.5.
    unit.SetActive(false);
    Seconds(2.0f);
    unit.SetActive(true);
    EXPECT_FLOAT_EQ(StatsOf(unit).Speed(), 4.5f);
}

TEST_F(UnitParametersSetterTest, ATitanFightsWithTheFirstStoredTitanAsFirePhysicalAndNoArea) {
    auto titan = std::make_shared<TitanData>(UnitType::FireTitan);
    titan->level = 2;
    // The titan is stored before the unit exists. Its level 2 decides the record, not the level 0
    // passed to the unit, which would give 6000 health and 150 damage.
    TitanStorage::Instance().AddTitan(titan);
    engine::GameObject& unit = Unit(UnitType::FireTitan, Side::Friend, {}, 0);
    Frames(1);
    EXPECT_EQ(HealthOf(unit).Points(), 9000);
    EXPECT_EQ(StatsOf(unit).Damage(), 220);
    EXPECT_FLOAT_EQ(StatsOf(unit).Delay(), 1.4f);
    EXPECT_FLOAT_EQ(StatsOf(unit).Speed(), 4.0f);
    EXPECT_EQ(StatsOf(unit).AttackElement(), UnitElement::Fire);
    EXPECT_EQ(StatsOf(unit).HealthElement(), UnitElement::Physical);
    EXPECT_FALSE(StatsOf(unit).GetAttackData().area);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "No stored titan"), 0);
}

TEST_F(UnitParametersSetterTest, WithoutAStoredTitanTheLevelZeroRecordServesWithAWarning) {
    // Relies on the titan storage being empty when the test starts. The unit's own level 4 is
    // ignored in favour of the level 0 record.
    engine::GameObject& unit = Unit(UnitType::FireTitan, Side::Friend, {}, 4);
    Frames(1);
    EXPECT_EQ(HealthOf(unit).Points(), 6000);
    EXPECT_EQ(StatsOf(unit).GetAttackData().damage, 150);
    // Health and damage both come from the fallback record, yet the warning appears once.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "No stored titan"), 1);
}

// Stands in for the skill visuals and records what the statistics ask for, in order of the calls.
class Effects : public engine::Component, public ISkillEffectSpawner {
public:
    void Spawn(Skills::SkillId skill, float duration) override { shown.emplace_back(skill, duration); }
    std::vector<std::pair<Skills::SkillId, float>> shown;
};

TEST_F(UnitParametersSetterTest, ModifiersWithAnIdShowTheirEffect) {
    engine::GameObject& unit = Unit(UnitType::Pirate, Side::Friend);
    // Added before the first frame, so it is already on the unit when the statistics start.
    auto& effects = unit.AddComponent<Effects>();
    Frames(1);
    StatsOf(unit).MultiplySpeed(0.6f, 3.0f, SkillId::Cold);
    StatsOf(unit).AddDamage(2.0f, 3.0f);
    // Only Cold is recorded: the damage addition has no id, and the bonus's own modifiers show
    // nothing either. The test stops here on another count because the lines below index the first
    // entry.
    ASSERT_EQ(effects.shown.size(), 1u);
    EXPECT_EQ(effects.shown[0].first, SkillId::Cold);
    EXPECT_EQ(effects.shown[0].second, 3.0f);
}

}  // namespace
}  // namespace battle_test
