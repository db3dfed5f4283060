// Army and island power: the dominant element and its bonus, island and shelves power, the two
// labels and the army tip.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/army/IShipShelves.h"
#include "foundation/config/TitanStorage.h"
#include "tests/village/VillageFixture.h"
#include "village/ArmyElementCalculator.h"
#include "village/PowerCalculator.h"
#include "village/ui/ArmyPowerTip.h"
#include "village/ui/PowerLabels.h"

namespace village_test {
namespace {

// Units whose power is their health ÷ 100 (one unit, no attack), by defending element.
constexpr const char* Units =
    "Id,LVL,MaxLevel,NameEng,DamageType,Type,BaseHealth,BaseAttack,BaseNumberInSquad,BaseASPD,MaxNumberInSquad\n"
    "uPirate,0,9,Pirate,Water,Fire,4000,0,1,1,1\n"       // Fire 40, strikes with Water
    "uSailor,0,9,Sailor,Earth,Earth,4000,0,1,1,1\n"      // Earth 40
    "uSkeleton,0,9,Skeleton,Wind,Wind,6000,0,1,1,1\n"    // Wind 60
    "uBuccaneer,0,9,Buccaneer,Wind,Wind,4000,0,1,1,1\n"  // Wind 40
    "uRaider,0,9,Raider,Fire,Fire,50000,0,1,1,1\n"       // Fire 500
    "uMilitia,0,9,Militia,Water,Water,4500,0,1,1,1\n"    // Water 45
    "uThrower,0,9,Thrower,Physical,Physical,100,0,1,1,1\n"
    "uMoaningGhost,0,9,MoaningGhost,Death,Death,100,0,1,1,1";

// Each type listed becomes one squad at level 0, so naming a type twice counts its element twice.
// The order is kept, which matters where elements are listed as they are met.
std::vector<UnitAndLevel> Army(std::initializer_list<UnitType> types) {
    std::vector<UnitAndLevel> squads;
    for (UnitType t : types) squads.emplace_back(t, 0);
    return squads;
}

// The default bonus table starts at 2 squads, so an element with one squad earns nothing unless a
// test brings in its own table.
class PowerTest : public VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        Bonuses("Count,Bonus\n2,0.1\n4,0.2");
    }
    // The three tables are passed together each time, so a test can change the thresholds midway
    // and still have the same units and Treasury behind its numbers.
    void Bonuses(const std::string& table) {
        UseTables({{"UnitParameters", Units},
                   {"ElementalBonus", table},
                   {"Treasury", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT\n0,2500,50,10,10,0,0,500,600"}});
    }
};

// Pirate and Raider make Fire 2 against Water 1. The Pirate counts by its Type, Fire, although it
// strikes with Water; counted by attack, Water would win.
TEST_F(PowerTest, TheStrictlyLargestCountIsDominantAndEarnsItsRowsBonus) {
    const auto [element, bonus] = ArmyElementCalculator::GetElementAndBonus(
        Army({UnitType::Pirate, UnitType::Raider, UnitType::Militia}));
    EXPECT_EQ(element, UnitElement::Fire);
    EXPECT_FLOAT_EQ(bonus, 0.1f);
}

// When the highest count is shared, counts no longer decide: the priority element with the most
// power wins, and the bonus follows the winner's own count. An element outside the four can still
// dominate by a clear majority, as the two Throwers show.
TEST_F(PowerTest, ATieGoesToTheStrongestPriorityElementWhateverItsCount) {
    // A row for one squad is needed here, or a winner with a count of 1 would have bonus 0 and
    // could not be told from an empty army.
    Bonuses("Count,Bonus\n1,0.05\n2,0.1\n4,0.2");
    struct Case {
        std::vector<UnitAndLevel> army;
        UnitElement dominant;
        float bonus;
    };
    const Case cases[] = {
        {Army({UnitType::Sailor, UnitType::Skeleton}), UnitElement::Wind, 0.05f},                   // 40 against 60
        {Army({UnitType::Sailor, UnitType::Skeleton, UnitType::Raider}), UnitElement::Fire, 0.05f},  // 1, 1, 1
        {Army({UnitType::Sailor, UnitType::Sailor, UnitType::Skeleton, UnitType::Skeleton, UnitType::Raider}),
         UnitElement::Fire, 0.05f},  // Earth 2, Wind 2, Fire 1 of power 500: the bonus of 1 squad
        {Army({UnitType::Sailor, UnitType::Buccaneer}), UnitElement::Earth, 0.05f},  // equal powers: the earlier
        {Army({}), UnitElement::Earth, 0.0f},
        {Army({UnitType::FireTitan, UnitType::Militia}), UnitElement::Water, 0.05f},  // the titan is not counted
        {Army({UnitType::Thrower, UnitType::Thrower}), UnitElement::Physical, 0.1f},
    };
    for (const Case& c : cases) {
        // The army's size goes into the failure message. Some cases share a size, so the expected
        // element helps to tell them apart.
        SCOPED_TRACE(c.army.size());
        const auto [element, bonus] = ArmyElementCalculator::GetElementAndBonus(c.army);
        EXPECT_EQ(element, c.dominant);
        EXPECT_FLOAT_EQ(bonus, c.bonus);
    }
}

// The four priority elements are listed even at count 0, here Earth, Water and Fire. Death comes
// before Physical because the MoaningGhost stands first in the army.
TEST_F(PowerTest, CountsListThePriorityElementsFirstThenOthersAsMet) {
    const auto [counts, powers] = ArmyElementCalculator::GetCountAndPower(
        Army({UnitType::MoaningGhost, UnitType::Thrower, UnitType::Skeleton}));
    std::vector<UnitElement> order;
    for (const auto& entry : counts) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<UnitElement>{UnitElement::Earth, UnitElement::Wind, UnitElement::Water, UnitElement::Fire,
                                               UnitElement::Death, UnitElement::Physical}));
    EXPECT_EQ(powers.find(UnitElement::Wind)->second, 60);
}

TEST_F(PowerTest, TheBonusIsTheLastRowNotAboveTheCountAndABlankRowIsSkipped) {
    // The row of 5 has no Bonus and must not be read as zero: a count of 7 then falls back to the
    // row of 3 and its 0.05.
    Bonuses("Count,Bonus\n0,0.01\n3,0.05\n,\n5,\n8,0.15");
    const std::pair<int, float> cases[] = {{0, 0.01f}, {2, 0.01f}, {3, 0.05f}, {7, 0.05f}, {100, 0.15f}};
    for (auto [count, bonus] : cases) EXPECT_FLOAT_EQ(ArmyElementCalculator::GetBonus(count), bonus) << count;
    EXPECT_EQ(ArmyElementCalculator::GetBonuses(), (std::vector<std::pair<int, float>>{{0, 0.01f}, {3, 0.05f}, {8, 0.15f}}));
    // Five lookups and a full listing share one table, and the error is still logged once.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // A table with a heading and no rows is valid and gives no bonus, unlike the gem price, which
    // throws when no row is usable.
    Bonuses("Count,Bonus");
    EXPECT_EQ(ArmyElementCalculator::GetBonus(10), 0.0f);
}

// The bonus raises the squads alone; buildings are added afterwards. Each building gives the whole
// thousands of its HP, so 2500 counts as 2, just as the TownHall's 1500 counts as 1 in the island
// label's test. Rounding comes last, on the sum.
TEST_F(PowerTest, IslandPowerAddsBuildingsToTheRaisedSquadsAndRoundsHalfToEven) {
    Bonuses("Count,Bonus\n1,0.1");
    // 45 × 1.1 + 2500 ÷ 1000 = 51.5
    EXPECT_EQ(PowerCalculator::GetIslandPower(Army({UnitType::Militia}), {{BuildingType::Treasury, 0}}), 52);
    // The type is written out to pick the form that takes pairs. 49.5 is a tie and goes to the
    // even 50.
    EXPECT_EQ(PowerCalculator::GetIslandPower(PowerCalculator::UnitPairs{{UnitType::Militia, 0}}, {}), 50);  // 49.5
    // Raw power has no bonus in it, and the titan adds nothing.
    EXPECT_FLOAT_EQ(PowerCalculator::GetSquadsRawPower(Army({UnitType::Militia, UnitType::FireTitan})), 45.0f);
}

// Stands in for the ship's shelves. Filling `squads` tells nobody; a listener learns of the change
// when the test invokes `saved`, which lets a test separate the change from the notice.
class StubShelves : public engine::Component, public IShipShelves {
public:
    std::vector<UnitAndLevel> GetUnitAndLevels() const override { return squads; }
    engine::Event<>& OnSave() override { return saved; }
    std::vector<UnitAndLevel> squads;
    engine::Event<> saved;
};

TEST_F(PowerTest, ShelvesPowerAddsTheFirstStoredTitan) {
    Bonuses("Count,Bonus\n1,0.1");
    auto& shelves = engine::GameObject::Create("Shelves").AddComponent<StubShelves>();
    shelves.squads = Army({UnitType::Militia});
    TitanStorage& titans = TitanStorage::Instance();
    // This relies on the titan storage being empty at the start, and so comes before the titan is
    // added. 49.5 goes up to 50 here while 210.5 goes down to 210 below: the same rule of the even
    // neighbour.
    EXPECT_EQ(PowerCalculator::GetShelvesPower(shelves, &titans), 50);
    titans.AddTitan(std::make_shared<TitanData>(UnitType::FireTitan));
    // 45 × 1.1 + (150 ÷ 1.5 + 6000) ÷ 100 + 100 for tFireTitan_1 = 210.5, half to even
    EXPECT_EQ(PowerCalculator::GetShelvesPower(shelves, &titans), 210);
}

// The text lives on a new scene object, which owns it; the reference is good for as long as that
// object exists.
engine::Text& Label(const char* name) { return engine::GameObject::Create(name).AddComponent<engine::Text>(); }

TEST_F(PowerTest, TheIslandLabelFollowsTheVillageUntilDisabled) {
    Bonuses("Count,Bonus\n1,0.1");
    Boot(false);
    engine::GameObject& host = engine::GameObject::Create("IslandPower");
    // The host is switched off while the component is added and its fields are filled, because it
    // reads them when enabled. The shelves label and the tip below are set up in the same order.
    host.SetActive(false);
    auto& label = host.AddComponent<VillageArmyPowerCalculator>();
    label._powerText = &Label("Power");
    label._count = &Label("Count");
    label._elementImage = &engine::GameObject::Create("Element").AddComponent<engine::Image>();
    host.SetActive(true);
    EXPECT_EQ(label._powerText->text(), "2");  // TownHall 1500 and Shipyard 1000 HP: 1 + 1
    // No frame is run before the checks, so the label must follow the village's own notice and not
    // wait for an update.
    village().AddSquad(0, UnitType::Pirate);   // Fire by armour, Water by attack
    EXPECT_EQ(label._powerText->text(), "46");  // 40 × 1.1 + 2
    // The count label takes the squads that strike with the dominant element. The Pirate makes
    // Fire dominant but strikes with Water, giving 0; the Raider then strikes with Fire, giving 1.
    EXPECT_EQ(label._count->text(), "0");
    village().AddSquad(0, UnitType::Raider);
    EXPECT_EQ(label._count->text(), "1");
    EXPECT_TRUE(label._elementImage->sprite());
    host.SetActive(false);
    // Had the label still been listening, this second Raider would raise the count to 2.
    village().AddSquad(0, UnitType::Raider);
    EXPECT_EQ(label._count->text(), "1");
}

TEST_F(PowerTest, TheShelvesLabelRefreshesOnEverySave) {
    Bonuses("Count,Bonus\n1,0.1");
    auto& shelves = engine::GameObject::Create("Shelves").AddComponent<StubShelves>();
    engine::GameObject& host = engine::GameObject::Create("ShelvesPower");
    host.SetActive(false);
    auto& label = host.AddComponent<ShipArmyPowerCalculator>();
    label._shipStorage = &shelves;
    label._powerText = &Label("Power");
    label._count = &Label("Count");
    // No element image was assigned to this label, so it has to work without one.
    host.SetActive(true);
    EXPECT_EQ(label._powerText->text(), "0");
    shelves.squads = Army({UnitType::Militia});
    // The new squads show after this call. Militia has 45 × 1.1 = 49.5, rounded to 50, and both
    // defends and strikes with Water, so its count is 1.
    shelves.saved.Invoke();
    EXPECT_EQ(label._powerText->text(), "50");
    EXPECT_EQ(label._count->text(), "1");
}

// The tip counts by defending element, unlike the count on the labels: the Pirate adds to Fire,
// and Water stays at 0.
TEST_F(PowerTest, TheTipCountsTheShelvesByElementAndMarksTheBonusInForce) {
    auto& shelves = engine::GameObject::Create("Shelves").AddComponent<StubShelves>();
    shelves.squads = Army({UnitType::Pirate, UnitType::Raider, UnitType::Skeleton});
    engine::GameObject& host = engine::GameObject::Create("ArmyTip");
    host.SetActive(false);
    auto& tip = host.AddComponent<ArmyPowerTip>();
    tip._shipStorage = &shelves;
    tip._earthText = &Label("Earth");
    tip._windText = &Label("Wind");
    tip._waterText = &Label("Water");
    tip._fireText = &Label("Fire");
    tip._textInformation = &Label("Info");
    host.SetActive(true);
    EXPECT_EQ(tip._earthText->text(), "0");
    EXPECT_EQ(tip._windText->text(), "1");
    EXPECT_EQ(tip._waterText->text(), "0");
    EXPECT_EQ(tip._fireText->text(), "<color=orange>2</color>");
    // Two Fire squads reach the row of 2 but not that of 4, so the first line alone is coloured.
    // Its line break lies inside the colour tag, and each line keeps a space before the break.
    EXPECT_EQ(tip._textInformation->text(),
              "<color=orange>2 units with the same element: dmg + 10% hp + 10% \n</color>"
              "4 units with the same element: dmg + 20% hp + 20% \n");
}

// 0.125 is the telling case: 12.5 goes up to 13, where the half-to-even rule of the power totals
// would give 12.
TEST(ArmyPowerTip, PercentIsAWholeNumberWithTheSignAttached) {
    EXPECT_EQ(ArmyPowerTip::Percent(0.1f), "10%");
    EXPECT_EQ(ArmyPowerTip::Percent(0.15f), "15%");
    EXPECT_EQ(ArmyPowerTip::Percent(0.125f), "13%");
    EXPECT_EQ(ArmyPowerTip::Percent(0.0f), "0%");
}

}  // namespace
}  // namespace village_test
