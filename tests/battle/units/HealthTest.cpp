// Health: hits scaled by the elemental table between units, the veto, and a single death.
#include "battle/units/Health.h"

#include <limits>
#include <string>
#include <vector>

#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

using GameCore::AttackData;

// Records every event of one health in order.
struct Journal {
    // Each listener appends one line, so the order of the lines is the order in which the health
    // raised its events. The damage and heal lines hold the points after the change, while the
    // detailed line holds the damage of the hit before scaling. The listeners keep a pointer to
    // this journal, so the health must raise nothing once the journal is gone.
    explicit Journal(BQInterfaces::IHealth& h) {
        h.AddOnDamage([this](int v) { lines.push_back("damage " + std::to_string(v)); });
        h.AddOnHeal([this](int v) { lines.push_back("heal " + std::to_string(v)); });
        h.AddOnDead([this] { lines.push_back("dead"); });
        h.AddOnDamageDetailed([this](const AttackData& hit) { lines.push_back("detailed " + std::to_string(hit.damage)); });
    }
    std::vector<std::string> lines;
};

class HealthTest : public UnitFixture {};

TEST_F(HealthTest, HitsBetweenUnitsAreScaledByTheTableAndBuildingsTakeThemWhole) {
    struct Case {
        const char* what;
        UnitType defender;  // BoneHound: a building (no unit)
        UnitElement element;
        int damage, start;
        std::vector<std::string> events;
        int points;
    };
    // The scaled damage loses its fraction: 30 times 1.5 is 45, which leaves 55, and 30 times 0.33
    // is 9.9, taken as 9, which leaves 91. A negative factor turns the hit into a gain, here from
    // 100 to 130. Points are not held at zero, so 10 less 25 gives -15.
    const Case cases[] = {
        {"Fire on Water, cell 1.5", UnitType::Pirate, UnitElement::Fire, 30, 100, {"damage 55", "detailed 30"}, 55},
        {"Fire on Earth, cell 0.33", UnitType::Legionary, UnitElement::Fire, 30, 100, {"damage 91", "detailed 30"}, 91},
        {"building", UnitType::BoneHound, UnitElement::Fire, 30, 100, {"damage 70", "detailed 30"}, 70},
        {"a negative cell heals", UnitType::Sailor, UnitElement::Fire, 30, 100, {"heal 130", "detailed 30"}, 130},
        {"killing hit: no detailed event", UnitType::Pirate, UnitElement::Physical, 25, 10, {"damage -15", "dead"}, -15},
    };
    for (const Case& c : cases) {
        engine::GameObject& target = c.defender == UnitType::BoneHound ? Dummy({}, 1) : Unit(c.defender, Side::Enemy);
        // The unit gets its points from its statistics at its start, so the frame must come before
        // SetPoints or the case's start value would be overwritten.
        Frames(1);
        HealthOf(target).SetPoints(c.start);
        // The journal joins after the points are set, so that the change to the start value is not
        // recorded.
        Journal journal(HealthOf(target));
        HealthOf(target).Damage(AttackData(c.element, c.damage, false, false));
        EXPECT_EQ(journal.lines, c.events) << c.what;
        EXPECT_EQ(HealthOf(target).Points(), c.points) << c.what;
    }
}

TEST_F(HealthTest, ListenersSeeTheOldPointsAndGetTheNewOnes) {
    Kelmora::Health& health = HealthOf(Dummy({}, 100));
    std::vector<int> seen;
    // The event is raised before the new value is stored: inside the listener Points() still gives
    // 100, while the argument is already 40.
    health.AddOnDamage([&](int v) { seen = {health.Points(), v}; });
    health.SetPoints(40);
    EXPECT_EQ(seen, (std::vector<int>{100, 40}));
}

class Refuse : public engine::Component, public BQInterfaces::IDamageBlocker {
public:
    bool CanDamage(AttackData) override { return false; }
};

TEST_F(HealthTest, ABlockerThatRefusesChangesNothing) {
    engine::GameObject& target = Dummy({}, 100);
    target.AddComponent<Refuse>();
    Journal journal(HealthOf(target));
    // The veto is asked before anything changes, so neither the points nor the listeners notice
    // the hit.
    HealthOf(target).Damage(AttackData(UnitElement::Fire, 30, false, false));
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(HealthOf(target).Points(), 100);
}

TEST_F(HealthTest, ADeadHealthRaisesNothingAgainAlsoToLateListenersAndSaturates) {
    Kelmora::Health& health = HealthOf(Dummy({}, 10));
    Journal before(health);
    health.Damage(AttackData(UnitElement::Physical, 25, false, false));
    // This journal joins after the death and must not be told of it belatedly.
    Journal after(health);
    health.Damage(AttackData(UnitElement::Physical, 5, false, false));
    EXPECT_EQ(before.lines, (std::vector<std::string>{"damage -15", "dead"}));
    EXPECT_TRUE(after.lines.empty());
    // Hits on the dead still lower the points silently, from -15 to -20.
    EXPECT_EQ(health.Points(), -20);
    // A corpse crushed again and again stops at the int range instead of wrapping.
    for (int i = 0; i < 4; ++i) health.Damage(AttackData(UnitElement::Physical, 1073741823, false, false));
    // The first of the four hits leads to -1073741843. The second would lead to -2147483666, below
    // the smallest int, so it stops at the limit and the last two change nothing.
    EXPECT_EQ(health.Points(), std::numeric_limits<int>::min());
    EXPECT_TRUE(health.IsDead());
}

TEST_F(HealthTest, AThrowingDeathListenerIsLoggedAndTheOthersStillHear) {
    Kelmora::Health& health = HealthOf(Dummy({}, 10));
    int heard = 0;
    health.AddOnDead([] { throw std::runtime_error("skill failed"); });
    health.AddOnDead([&] { ++heard; });
    health.SetPoints(0);
    // A second drop below zero must not raise the death again, although one listener failed the
    // first time. Both counts below would be 2 otherwise.
    health.SetPoints(-5);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "skill failed"), 1);
}

TEST_F(HealthTest, AUnitWithoutItsRowIsLoggedOnceAndDiesAtStartOnce) {
    engine::GameObject& unit = Unit(UnitType::BoneHound, Side::Friend);
    int deaths = 0;
    // The listener has to be added before the first frame, because the unit dies in its start.
    HealthOf(unit).AddOnDead([&] { ++deaths; });
    // Further frames show that the missing row is neither logged nor punished with a death again.
    Frames(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "uBoneHound"), 1);
    EXPECT_EQ(StatsOf(unit).Damage(), 0);
    EXPECT_EQ(StatsOf(unit).Delay(), 0.0f);
}

}  // namespace
}  // namespace battle_test
