// The member classes: places and their world points, levels, the finish-now price and the
// timing of a running step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/village/VillageFixture.h"

namespace village_test {
namespace {

using engine::Vector3;
using Utility::IntVector2;

// Wall slots count in steps of 2.5 world units, half of a 5-unit cell, so an odd number in a slot
// means the middle of a cell's edge. A cell at (1, 0) has its x edges at slots (1, 0) and (3, 0).
struct EdgeCase {
    Vector3 point;
    IntVector2 slot;
};

TEST(Wall, ToSpecPosTakesTheNearestEdgeInSinglePrecision) {
    // A slot is twice the rounded cell plus one step towards the larger remainder. For (11, 0,
    // -16) the quotients are 2.2 and −3.2, the cell is (2, −3) and the remainders are equal in
    // size, so z wins as it does at a cell centre: (4, −6 − 1) = (4, −7).
    const EdgeCase cases[] = {
        {{6, 0, 1}, {3, 0}},    // 6/5 − 1 is a little more than 1/5: the x side wins
        {{1, 0, 6}, {0, 3}},
        {{0, 0, 0}, {0, 1}},    // a cell centre gives its positive z edge
        {{-6, 0, 0}, {-3, 0}},  // a negative remainder steps down
        {{0, 0, -6}, {0, -3}},
        {{11, 0, -16}, {4, -7}},
        {{12.5f, 0, 0}, {5, 0}},  // 2.5 rounds to 2, half to even; the remainder 0.5 picks +x
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(Wall::ToSpecPos(c.point), c.slot);
    }
}

TEST(Building, ToSpecPosRoundsHalfToEven) {
    EXPECT_EQ(Building::ToSpecPos({12.5f, 0, -12.5f}), (IntVector2{2, -2}));
    EXPECT_EQ(Building::ToSpecPos({7.5f, 0, 7.4f}), (IntVector2{2, 1}));
    EXPECT_EQ(Building::ToSpecPos({40, 0, -40}), (IntVector2{8, -8}));
}

class MembersTest : public VillageFixture {
protected:
    // The base set-up runs before the boot, an order the other booting fixture below keeps too.
    // Tests that need nothing but tables, such as those of the gem price, leave the boot out.
    void SetUp() override {
        VillageFixture::SetUp();
        Boot(false);
    }
};

// The slot with x = −1 is there for the sign: in C++ −1 % 2 is −1, so an oddness check that
// compares the remainder with 1 would leave that wall unturned.
TEST_F(MembersTest, ModelsStandOnTheirPlacesWallsTurnedWhenXIsOdd) {
    village().SetVisible(true);
    struct Case {
        IntVector2 slot;
        Vector3 position;
        float turn;
    };
    const Case cases[] = {{{3, 0}, {7.5f, 0, 0}, 90}, {{0, -1}, {0, 0, -2.5f}, 0}, {{-1, -2}, {-2.5f, 0, -5}, 90}};
    for (const Case& c : cases) {
        // The slot goes in as a world point and must come back unchanged from Position(), so this
        // also checks that ToWorldPos and ToSpecPos undo each other.
        auto wall = village().AddBuildingAt(0, BuildingType::Wall, Wall::ToWorldPos(c.slot));
        ASSERT_TRUE(wall && wall->Visualization());
        EXPECT_EQ(wall->Position(), c.slot);
        // Multiples of 2.5 are exact in single precision, so positions are compared exactly; the
        // angle is worked out from a rotation and needs a tolerance.
        EXPECT_EQ(wall->Visualization()->transform().position(), c.position);
        EXPECT_NEAR(wall->Visualization()->transform().eulerAngles().y, c.turn, 1e-3f);
    }
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    EXPECT_EQ(treasury->Visualization()->transform().position(), (Vector3{0, 0, 0}));
}

// The tween covers 0.6 s, which is 36 frames at 60 a second.
TEST_F(MembersTest, AMoveTweensTheModelForSixTenthsOfASecondAndAWallMoveIsLogged) {
    village().SetVisible(true);
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    treasury->SetPosition({1, 1});
    Frames(18);  // 0.3 s: on the way
    const Vector3 halfway = treasury->Visualization()->transform().position();
    EXPECT_GT(halfway.x, 0.0f);
    EXPECT_LT(halfway.x, 5.0f);
    // With the first 18 frames this makes 0.8 s, past the end of the tween, so the model must rest
    // exactly on cell (1, 1) × 5 and not merely near it.
    Frames(30);
    EXPECT_EQ(treasury->Visualization()->transform().position(), (Vector3{5, 0, 5}));

    auto wall = village().AddBuilding(0, BuildingType::Wall);
    wall->SetPosition({1, 0});
    // Comparing the whole list also shows that the Treasury's move above logged no error. Slot (1,
    // 0) × 2.5 gives the logged x of 2.50.
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{"move wall to (2.50, 0.00, 0.00)"});
}

// A level outside the range is pulled to the nearest bound, not refused: after 9 the building
// holds 4, and after −5 it holds −1, the level before construction. The cases run on one building,
// so each starts from the level the last one left.
TEST_F(MembersTest, BuildingLevelsStayWithinMinusOneAndMaxLevel) {
    auto shipyard = village().BuildingsData()[1];  // MaxLevel 4
    const std::pair<int, int> cases[] = {{9, 4}, {-5, -1}, {2, 2}, {4, 4}};
    for (auto [set, stored] : cases) {
        shipyard->SetLevel(set);
        EXPECT_EQ(shipyard->Level(), stored) << set;
    }
}

// The row read is the level plus one, held to the last row: level 2 reads row 3, level −1 reads
// row 0, and level 9 would ask for row 10 but stays on row 9. Without that limit a building at the
// top would look up a row past the end of its table.
TEST_F(MembersTest, TheStepTimeComesFromTheNextRowAndConstructionFromRowZero) {
    auto townHall = village().BuildingsData()[0];
    townHall->SetLevel(2);
    EXPECT_EQ(townHall->UpgradeCostTime(), 900);  // TIME of row 3
    townHall->SetLevel(-1);
    EXPECT_EQ(townHall->UpgradeCostTime(), 10);  // TIME of row 0
    townHall->SetLevel(9);
    EXPECT_EQ(townHall->UpgradeCostTime(), 43200);  // row 9 again at the top
}

TEST_F(MembersTest, PropsAndRandomSquadsKeepTheirRules) {
    auto prop = village().AddProp(PropType::Troll);
    prop->SetLevel(3);
    // A prop has no levels to climb, so the level set above is dropped and it stays at 0.
    EXPECT_EQ(prop->Level(), 0);
    auto random = village().AddRandomizedSquad(1);
    auto types = random->UnitTypes();
    EXPECT_EQ(types, std::vector<UnitType>{UnitType::BoneHound});
    // `types` is a vector of its own, so adding to it must leave the squad's list at one type.
    types.push_back(UnitType::Pirate);
    EXPECT_EQ(random->UnitTypes().size(), 1u);
}

// Militia at level 2 has 5 + 2 × 2 = 9 units, and a squad on show needs a new model to display
// them. A random squad's model doesn't depend on its real level or units, so a level change leaves
// it alone.
TEST_F(MembersTest, ASquadShownRebuildsForItsNewLevelARandomSquadWaitsToBeShown) {
    village().SetVisible(true);
    auto squad = village().AddSquad(0, UnitType::Militia);  // 5 units, 2 more a level up to 9
    auto random = village().AddRandomizedSquad(0);
    EXPECT_EQ(squad->Visualization()->transform().childCount(), 5);
    EXPECT_EQ(random->Visualization()->transform().childCount(), 7);  // always shown as AFlockOfShards
    // The pointer is kept from before the level change, because an equal child count alone could
    // not tell a kept model from a rebuilt one.
    engine::GameObject* randomModel = random->Visualization();
    squad->SetLevel(2);
    random->SetLevel(2);
    EXPECT_EQ(squad->Visualization()->transform().childCount(), 9);
    EXPECT_EQ(random->Visualization(), randomModel);
}

TEST_F(MembersTest, AMemberWithoutAModelShowsNothingAndTheOthersShow) {
    // Level 9 of the Shipyard has no template (its table stops at 4, and so do its models).
    auto shipyard = village().BuildingsData()[1];
    // Models are built when the village is shown, so the replacement set, which has a template for
    // the TownHall alone, has to be in place before SetVisible(true).
    Scriptables::Forget();
    Scriptables::Register({profile, std::make_shared<BuildingsInfo>(std::vector<BuildingInfo>{
                                        {BuildingType::TownHall, {engine::Template{"TownHall_0", [](engine::GameObject&) {}}}}}),
                           content::village::MakeVillageUnits(), content::village::MakeVillageProps()});
    village().AddSquad(0, UnitType::FireTitan);  // a titan has no unit record to count its units by
    village().SetVisible(true);
    EXPECT_TRUE(village().BuildingsData()[0]->Visualization());
    EXPECT_FALSE(shipyard->Visualization());
    EXPECT_FALSE(village().SquadsData()[0]->Visualization());
    // Two members fail to show, the Shipyard for want of a template and the titan squad for want
    // of a unit record. Each must leave an error without stopping the members after it, and
    // further messages are allowed.
    EXPECT_GE(log.Count(engine::LogType::Error), 2);
}

// The hovering titan among the children of a temple's model.
std::vector<engine::Transform*> Titans(engine::GameObject& model) {
    std::vector<engine::Transform*> titans;
    // Direct children are searched, not deeper levels. The pointers belong to the model, so they
    // must not be used once it is hidden and removed.
    for (int i = 0; i < model.transform().childCount(); ++i)
        if (model.transform().GetChild(i)->gameObject().name() == "VillageFireTitan") titans.push_back(model.transform().GetChild(i));
    return titans;
}

// No frame runs between Hide and the second Show. Whatever the first model leaves to the end of
// the frame is then still present, and the second model must get its own titan regardless.
TEST_F(MembersTest, ATempleShownTwiceInOneFrameGetsItsTitanBothTimes) {
    // AddBuilding hands back the base type, and the cast is needed to reach SetTitanIndex. The
    // index is set before Show because the titan is built together with the model.
    auto temple = std::dynamic_pointer_cast<Temple>(village().AddBuilding(0, BuildingType::Temple));
    temple->SetTitanIndex(0);
    temple->Show();
    engine::GameObject* first = temple->Visualization();
    ASSERT_TRUE(first);
    EXPECT_EQ(Titans(*first).size(), 1u);
    temple->Hide();
    temple->Show();
    ASSERT_TRUE(temple->Visualization());
    EXPECT_NE(temple->Visualization(), first);
    ASSERT_EQ(Titans(*temple->Visualization()).size(), 1u);
    // The titan hovers between heights 2 and 3.5 over 4 s each way.
    Frames(120);
    const float y = Titans(*temple->Visualization())[0]->position().y;
    // 120 frames are 2 s, half of one 4 s way, so the height must lie strictly between the two
    // ends; a titan that never began to move would sit on a bound and fail.
    EXPECT_GT(y, 2.0f);
    EXPECT_LT(y, 3.5f);
}

// --- the finish-now price ---

class SecondsToGemsTest : public VillageFixture {};

// The row chosen is the first whose Seconds is at least the time, and its rate applies to the
// whole time. So 60 s costs 60 × 0.5 = 30, but 61 s falls to the next row and costs 61 × 0.25 =
// 15.25, rounded to 15. The price is at least 1, even for zero or negative time.
TEST_F(SecondsToGemsTest, TheFirstThresholdNotBelowTheTimePricesItTheLastRowBeyond) {
    UseTables({{"Acceleration", "Step,Seconds,Time,GemsPerSecond\n0,60,1m,0.5\n1,600,10m,0.25\n2,3600,1h,0.75"}});
    const std::pair<int, int> cases[] = {{30, 15}, {1, 1}, {60, 30}, {61, 15}, {3000, 2250}, {0, 1}, {-20, 1}};
    for (auto [seconds, gems] : cases) EXPECT_EQ(UpgradeableBuilding::SecondsToGems(seconds), gems) << seconds;
}

TEST_F(SecondsToGemsTest, OneRowPricesEverythingAndBlankRowsAreSkippedWithOneError) {
    UseTables({{"Acceleration", "Step,Seconds,Time,GemsPerSecond\n0,60,1m,0.5"}});
    // 1000 s is beyond the single threshold of 60, so the last row's rate serves: 1000 × 0.5 =
    // 500.
    EXPECT_EQ(UpgradeableBuilding::SecondsToGems(1000), 500);

    // One row is wholly blank and one lacks its Seconds. Both are passed over, so 3000 s reaches
    // the row of 3600 and costs 3000 × 0.75 = 2250.
    UseTables({{"Acceleration", "Step,Seconds,Time,GemsPerSecond\n0,60,1m,0.5\n,,,\n1,600,10m,0.25\n2,,1h,0.75\n3,3600,1h,0.75"}});
    EXPECT_EQ(UpgradeableBuilding::SecondsToGems(30), 15);
    EXPECT_EQ(UpgradeableBuilding::SecondsToGems(300), 75);
    EXPECT_EQ(UpgradeableBuilding::SecondsToGems(3000), 2250);
    // Three lookups read the same table, yet one error is logged: the complaint must not be
    // repeated with every price asked for.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// With no row left there is no rate to fall back on, and a price of 0 or 1 would hide the broken
// table.
TEST_F(SecondsToGemsTest, NoUsableRowThrowsAsAMissingTableDoes) {
    UseTables({{"Acceleration", "Step,Seconds,Time,GemsPerSecond\n,,,"}});
    EXPECT_THROW(UpgradeableBuilding::SecondsToGems(10), std::out_of_range);
}

// --- the timing of a running step ---

class UpgradeableBuildingTest : public VillageFixture {
protected:
    // The table has to be in place before the boot and before the Treasury is added, since both
    // may read it. At level −1 the first step takes the TIME of row 0, 10 s.
    void SetUp() override {
        VillageFixture::SetUp();
        UseTables({{"Treasury", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT\n0,800,50,10,10,0,0,500,600\n"
                                "1,1100,150,0,20,1,0,900,900"}});
        Boot(false);
        treasury = village().AddBuilding(-1, BuildingType::Treasury);
    }
    std::shared_ptr<Building> treasury;
};

// Seconds are cut to whole ones before anything else uses them. After 2.5 s, 7.5 s remain, read as
// 7, so the share is (10 − 7) ÷ 10 = 0.3 and not 0.25. At 14.5 s the rest is −4.5, cut towards
// zero to −4, while the share stops at 1.
TEST_F(UpgradeableBuildingTest, RemainingTimeAndShareDoneFollowTheWallClock) {
    treasury->SetupUpgradeTime();
    EXPECT_EQ(treasury->UpgradeStartTime()->Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(treasury->UpgradeStartTime()->Hour(), 3);  // the local clock
    clock->AdvanceSeconds(2.5);
    EXPECT_EQ(treasury->RemainingUpgradeTimeSeconds(), 7);
    EXPECT_FLOAT_EQ(treasury->CurrentUpgradeValue01(), 0.3f);
    EXPECT_FALSE(treasury->JustUpgraded());
    clock->AdvanceSeconds(7.0);
    EXPECT_TRUE(treasury->JustUpgraded());  // 0.5 s left
    clock->AdvanceSeconds(5.0);
    EXPECT_EQ(treasury->RemainingUpgradeTimeSeconds(), -4);
    EXPECT_FLOAT_EQ(treasury->CurrentUpgradeValue01(), 1.0f);
}

// An hour back leaves 10 + 3600 s on the clock. The remaining time reports this as it is, but the
// share is held at 0 and the price is capped at the step's full 10 s.
TEST_F(UpgradeableBuildingTest, AClockSetBackNeitherOverchargesNorReadsBelowZero) {
    treasury->SetupUpgradeTime();
    clock->AdvanceSeconds(-3600);
    EXPECT_EQ(treasury->RemainingUpgradeTimeSeconds(), 3610);
    EXPECT_EQ(treasury->CurrentUpgradeValue01(), 0.0f);
    EXPECT_FALSE(treasury->JustUpgraded());
    // The expected price is itself asked of SecondsToGems, so the test depends on the cap and not
    // on the rates.
    EXPECT_EQ(treasury->GemsUpgradeCost(), UpgradeableBuilding::SecondsToGems(10));
}

// With a duration of 0 the share would be 0 ÷ 0, which is NaN in floating point, so this case has
// to be answered before the division.
TEST_F(UpgradeableBuildingTest, AStepThatTakesNoTimeIsDoneAtOnce) {
    treasury->SetLevel(0);  // the step to level 1 has TIME 0
    treasury->SetupUpgradeTime();
    EXPECT_EQ(treasury->CurrentUpgradeValue01(), 1.0f);
    EXPECT_TRUE(treasury->JustUpgraded());
    EXPECT_FALSE(std::isnan(treasury->CurrentUpgradeValue01()));
}

// Changing the offset shifts the local reading but not the moment itself. Plain subtraction of
// local readings would turn the 6 s left into 6 − 3600 = −3594 and finish the step an hour early.
TEST_F(UpgradeableBuildingTest, AnOffsetChangeMovesNoDueMoment) {
    treasury->SetupUpgradeTime();
    clock->AdvanceSeconds(4);
    clock->SetOffset(Offset + 3600);  // daylight saving begins
    EXPECT_EQ(treasury->RemainingUpgradeTimeSeconds(), 6);
    clock->SetOffset(-8 * 3600);
    EXPECT_EQ(treasury->RemainingUpgradeTimeSeconds(), 6);
}

}  // namespace
}  // namespace village_test
