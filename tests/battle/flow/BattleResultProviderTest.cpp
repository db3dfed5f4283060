// The result rule (who won, and when) and the rewards it computes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/BattleResultProvider.h"
#include "campaign/Campaign.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/config/Configs.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/battle/flow/FlowFixture.h"

namespace battle_test {
namespace {

// What stands on the defender's island when the rule is asked.
enum class Base { NonDefenceLeft, OnlyDefenceLeft, NothingLeft, SquadsOnlyWithSquad, SquadsOnlyCleared };
// What the player still has.
enum class Forces { None, GunOrFlightOrThrow, VisibleSquad, SleepingSquad };

// One state of the battle and the result expected from it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct RuleCase {
    const char* name;
    GameType type;
    Base base;
    Forces forces;
    bool timeUp;
    bool tutorialDone;
    std::optional<Side> winner;  // none: no result yet
};

class HasResultTest : public FlowFixture, public ::testing::WithParamInterface<RuleCase> {};

// Builds the state in the order a battle would: a whole base, its snapshot, the losses, then the
// player's forces and the clock. The rule is asked once at the end.
TEST_P(HasResultTest, DecidesByBaseForcesAndTime) {
    const RuleCase& c = GetParam();
    GameStartType::SetSavedGameType(c.type);
    engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, c.tutorialDone ? 1 : 0);
    // The snapshot's base: a town hall and a wall, or a base of squads only.
    const bool squadsBase = c.base == Base::SquadsOnlyWithSquad || c.base == Base::SquadsOnlyCleared;
    FakeBuilding* hall = squadsBase ? nullptr : &Building(EntityClass::MianBuildings);
    FakeBuilding* wall = squadsBase ? nullptr : &Building(EntityClass::DefBuildings, BuildingType::Wall);
    std::shared_ptr<FakeSquad> defender = squadsBase ? Squad(Side::Enemy, true) : nullptr;
    // Has to come before the removals below, so that the ledger knows the base as it stood at the
    // start.
    Ledger().TakeSnapshot();
    // hall and wall are null for a base of squads, but the two cases that destroy them are both
    // bases with buildings.
    if (c.base == Base::OnlyDefenceLeft || c.base == Base::NothingLeft) hall->Destroy();
    if (c.base == Base::NothingLeft) wall->Destroy();
    if (c.base == Base::SquadsOnlyCleared) Registry().RemoveEntity(*defender);
    Frames(1);
    deployment->deploying = c.forces == Forces::GunOrFlightOrThrow;
    // Declared outside the condition so that the squad is still alive when the rule is asked.
    std::shared_ptr<FakeSquad> mine;
    if (c.forces == Forces::VisibleSquad || c.forces == Forces::SleepingSquad) mine = Squad(Side::Friend, c.forces == Forces::VisibleSquad);
    // Sets the static flag directly, so no countdown has to run.
    BattleTimer::SetBattleTimeIsOver(c.timeUp);

    const auto result = Result();
    // Stops the test on a mismatch, so c.winner certainly holds a value when it is read below.
    ASSERT_EQ(result.has_value(), c.winner.has_value());
    if (result) {
        EXPECT_EQ(result->winner, *c.winner);
    }
    // Nothing but a raid or a mission pays.
    if (result && c.type != GameType::Usual && c.type != GameType::Campaign) {
        EXPECT_EQ(result->reward, ResourcePack());
    }
}

using enum Base;
using enum Forces;
// Short names keep each row of the table on one line.
constexpr auto F = Side::Friend;
constexpr auto E = Side::Enemy;

// The rows show which fact outweighs which. With no building but defences left the player wins,
// even at time-up. Otherwise time-up is a loss, except in a mission before the tutorial is done,
// where it is a win. Before time-up, forces on their way or a visible squad keep the battle open,
// while a sleeping squad counts as none. In a base of squads the squads take the place of the
// buildings.
INSTANTIATE_TEST_SUITE_P(
    Table, HasResultTest,
    ::testing::Values(
        RuleCase{"LastBuildingFallsWithGunsLeft", GameType::Usual, OnlyDefenceLeft, GunOrFlightOrThrow, false, true, F},
        RuleCase{"OnlyDefencesWithASquadAshore", GameType::Usual, OnlyDefenceLeft, VisibleSquad, false, true, F},
        RuleCase{"NothingLeftAtTimeUp", GameType::Usual, NothingLeft, None, true, true, F},
        RuleCase{"BuildingsAndSomethingOnItsWay", GameType::Usual, NonDefenceLeft, GunOrFlightOrThrow, false, true, std::nullopt},
        RuleCase{"BuildingsAndASquadAshore", GameType::Usual, NonDefenceLeft, VisibleSquad, false, true, std::nullopt},
        RuleCase{"BuildingsAndOnlyASleepingSquad", GameType::Usual, NonDefenceLeft, SleepingSquad, false, true, E},
        RuleCase{"BuildingsAndNothingLeft", GameType::Usual, NonDefenceLeft, None, false, true, E},
        RuleCase{"TimeUpWhateverIsOnTheField", GameType::Usual, NonDefenceLeft, VisibleSquad, true, true, E},
        RuleCase{"TimeUpWithAThrowOnItsWay", GameType::Usual, NonDefenceLeft, GunOrFlightOrThrow, true, true, E},
        RuleCase{"CampaignLost", GameType::Campaign, NonDefenceLeft, None, false, true, E},
        RuleCase{"CampaignTimeUpBeforeTheTutorialIsWon", GameType::Campaign, NonDefenceLeft, VisibleSquad, true, false, F},
        RuleCase{"CampaignWon", GameType::Campaign, OnlyDefenceLeft, None, false, false, F},
        RuleCase{"CampaignStillGoing", GameType::Campaign, NonDefenceLeft, GunOrFlightOrThrow, false, false, std::nullopt},
        RuleCase{"TrainingLostLikeARaid", GameType::Training, NonDefenceLeft, None, false, true, E},
        RuleCase{"TrainingWonLikeARaid", GameType::Training, OnlyDefenceLeft, None, false, true, F},
        RuleCase{"TutorialStillGoing", GameType::Tutorial, SquadsOnlyWithSquad, VisibleSquad, false, false, std::nullopt},
        RuleCase{"TutorialBaseWithASquadLeftIsNotWon", GameType::Tutorial, SquadsOnlyWithSquad, None, false, false, E},
        RuleCase{"TutorialBaseFallsWithItsLastSquad", GameType::Tutorial, SquadsOnlyCleared, VisibleSquad, false, false, F},
        RuleCase{"SecondTutorialTimeUp", GameType::TutorialSecond, NonDefenceLeft, VisibleSquad, true, false, E}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardTest : public FlowFixture {};

// Both numbers leave out the wall, which the test adds itself.
struct StarsCase {
    int buildings;
    int destroyed;
    int stars;
};

class StarsTest : public FlowFixture, public ::testing::WithParamInterface<StarsCase> {};

// The wall is felled in each row to show that it doesn't count. In the row with 5 of 7 the share
// is 0.71 and gives one star; with the wall it would be 6 of 8, or 0.75, and give two.
TEST_P(StarsTest, CountTheShareOfFallenBuildingsThatAreNotDefences) {
    const StarsCase& row = GetParam();
    std::vector<FakeBuilding*> standing;
    for (int i = 0; i < row.buildings; ++i) standing.push_back(&Building(EntityClass::Warehouse, BuildingType::Treasury));
    FakeBuilding& wall = Building(EntityClass::DefBuildings, BuildingType::Wall);
    Ledger().TakeSnapshot();
    wall.Destroy();  // walls count in neither share
    for (int i = 0; i < row.destroyed; ++i) standing[static_cast<std::size_t>(i)]->Destroy();
    Frames(1);
    EXPECT_EQ(BattleResultProvider::CalculateStarsCount(), row.stars);
}

// 0.25, 0.43 → 0; 0.5, 0.71 → 1; 0.75 → 2; 1 → 3.
INSTANTIATE_TEST_SUITE_P(Shares, StarsTest,
                         ::testing::Values(StarsCase{4, 0, 0}, StarsCase{4, 1, 0}, StarsCase{7, 3, 0}, StarsCase{4, 2, 1},
                                           StarsCase{7, 5, 1}, StarsCase{4, 3, 2}, StarsCase{3, 3, 3}, StarsCase{7, 7, 3}));

// With only a wall there is nothing to take a share of, and the result is the full three stars
// rather than a division by zero.
TEST_F(RewardTest, ABaseWithoutBuildingsThatCountGivesThreeStars) {
    Building(EntityClass::DefBuildings, BuildingType::Wall);
    Ledger().TakeSnapshot();
    EXPECT_EQ(BattleResultProvider::CalculateStarsCount(), 3);
}

TEST_F(RewardTest, ExperienceComesFromFallenBuildingsAndKilledUnits) {
    Ledger().AddBuilding({}, BuildingType::TownHall, 2);       // (2 + 1) × 10
    EXPECT_EQ(BattleResultProvider::CalculateExpCount(), 30);
    Ledger().AddBuilding({}, BuildingType::Workshop, 4);       // 4 + 1
    Ledger().AddUnit(UnitType::BurlySnowman, 3);               // Epic: 3 + 3 / 2 + 2
    Ledger().AddUnit(UnitType::Pirate, 0);                     // Common: 0 + 0 + 2
    Ledger().AddUnit(UnitType::Stormbringer, 1);               // Legendary: 1 + 2 + 2
    // The ledger adds up, so the hall's 30 is still included: 30 + 5 + 6 + 2 + 5 = 48. The Epic
    // unit's 3 / 2 is whole-number division and gives 1, so it is worth 3 + 1 + 2 = 6.
    EXPECT_EQ(BattleResultProvider::CalculateExpCount(), 30 + 5 + 6 + 2 + 5);
}

TEST_F(RewardTest, TreasuresAndLogsComeFromTheirBuildingsAndLogsAreDrawnFirst) {
    SetTownHall(2);
    EXPECT_EQ(BattleResultProvider::CalculateTresuryCount(), 0);  // nothing fell: no draw either
    Ledger().AddBuilding({}, BuildingType::Treasury, 0);
    Ledger().AddBuilding({}, BuildingType::Workshop, 0);
    // The same seed is used twice: first to draw the expected numbers, then for the real call.
    // Swapping the two draws in the provider would swap logs and treasures here. The side is
    // Enemy, so a lost raid pays both as well.
    engine::Random::InitState(77);
    const int logs = engine::Random::Range(1500, 1600);
    const int treasures = engine::Random::Range(1500, 1600);
    engine::Random::InitState(77);
    const ResourcePack pack = BattleResultProvider::GetUsualResourcePack(Side::Enemy);
    EXPECT_EQ(pack.logs, logs);
    EXPECT_EQ(pack.treasures, treasures);
    // The upper bound of Range is exclusive, so 1600 itself must not come up; 200 seeds probe both
    // ends.
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        const int t = BattleResultProvider::CalculateTresuryCount();
        ASSERT_GE(t, 1500);
        ASSERT_LE(t, 1599);
    }
}

// The expected score is 1 / (1 + 10^(difference / 400)), and the change is 16 times the gap
// between it and the outcome. Against 1200 it is about 0.24: a win gives 12.16, cut to 12, and a
// loss -3.84, cut to -3. The cut is towards zero, so rounding to the nearest would break the -3
// and the 3.
TEST_F(RewardTest, EloFollowsTheRatingUpdateWithFactorSixteen) {
    struct Row {
        int enemy;
        bool win;
        int change;
    };
    // The player's own rating enters each row, so the numbers hold only from 1000.
    ASSERT_EQ(profile->Elo().Value(), 1000);
    for (const Row& r : std::vector<Row>{{1000, true, 8}, {1000, false, -8}, {1200, true, 12}, {1200, false, -3}, {800, true, 3}, {800, false, -12}})
        EXPECT_EQ(BattleResultProvider::CalculateEloDelta(r.enemy, r.win), r.change) << r.enemy << (r.win ? " win" : " loss");
}

// The same ledger is paid out for both sides, so the differences between the two packs come from
// the winner alone.
TEST_F(RewardTest, ARaidPaysWinBonusesOnlyForAWinAndStarsAndExperienceEither) {
    Building(EntityClass::MianBuildings);
    for (int i = 0; i < 4; ++i) Building(EntityClass::Warehouse, BuildingType::Workshop);
    Ledger().TakeSnapshot();
    // Entered in the ledger directly, without destroying a building. Each level 0 workshop is
    // worth 0 + 1 experience, which makes the 3 expected below.
    Ledger().AddBuilding({}, BuildingType::Workshop, 0);
    Ledger().AddBuilding({}, BuildingType::Workshop, 0);
    Ledger().AddBuilding({}, BuildingType::Workshop, 0);  // 3 of 5: 60 %
    const int level = profile->Level().Value();
    const ResourcePack loss = BattleResultProvider::CalculateBattleReward(GameType::Usual, Side::Enemy);
    EXPECT_EQ(loss.stars, 1);
    EXPECT_EQ(loss.xp, 3);
    EXPECT_EQ(loss.elo, -8);
    EXPECT_EQ(loss.coins, 0);
    EXPECT_EQ(loss.boards, 0);
    // The logs are drawn at random, so only a lower bound is checked. Treasures stay at 0 because
    // no treasury fell.
    EXPECT_GE(loss.logs, 500);
    EXPECT_EQ(loss.treasures, 0);
    const ResourcePack win = BattleResultProvider::CalculateBattleReward(GameType::Usual, Side::Friend);
    const std::string row = std::to_string(level);
    // The bonuses are read from the configuration by the player's level, so changing the balance
    // does not break the test.
    EXPECT_EQ(win.coins, Configs::Instance().GetConfigParameterInt("WinBonuses", row, "Coins"));
    EXPECT_EQ(win.boards, Configs::Instance().GetConfigParameterInt("WinBonuses", row, "Boards"));
    // Without this the comparison with the configuration could also be met by two zeros.
    EXPECT_GT(win.coins, 0);
    EXPECT_EQ(win.elo, 8);
    EXPECT_EQ(win.gems, 0);
}

class CampaignRewardTest : public FlowFixture {
protected:
    void SetUp() override {
        gameType = GameType::Campaign;
        campaignIndex = 2;
        FlowFixture::SetUp();
        Campaign::TryLoadMaps();
        mission = Campaign::GetMap(campaignIndex);
        // A fatal failure in SetUp keeps the test body from running, so the tests can read from
        // mission without checking it again.
        ASSERT_TRUE(mission);
        // A level 0 town hall is worth (0 + 1) × 10, the 10 experience in the packs below.
        Ledger().AddBuilding({}, BuildingType::TownHall, 0);
    }
    Campaign::Mission mission;
};

// A win gives the full three stars without looking at the share of fallen buildings. A loss keeps
// the experience but gets no stars and no resources, and the rating stays out of both.
TEST_F(CampaignRewardTest, AWinPaysTheMissionsResourcesThreeStarsAndNoRating) {
    const ResourcePack win = BattleResultProvider::CalculateBattleReward(GameType::Campaign, Side::Friend);
    EXPECT_EQ(win, ResourcePack(3, 0, 10, mission->treasures, mission->coins, mission->boards, mission->logs, 0));
    EXPECT_EQ(BattleResultProvider::CalculateBattleReward(GameType::Campaign, Side::Enemy), ResourcePack(0, 0, 10, 0, 0, 0, 0, 0));
}

TEST_F(CampaignRewardTest, AMissionWonBeforePaysExperienceAndStarsButNotItsResourcesAgain) {
    // Tries the mission itself as the last one completed and a later one: a stored index equal to
    // or above the played one means it was won before.
    for (int last : {2, 5}) {
        Campaign::SetLastCompletedCampaignIndex(last);
        EXPECT_EQ(BattleResultProvider::CalculateBattleReward(GameType::Campaign, Side::Friend), ResourcePack(3, 0, 10, 0, 0, 0, 0, 0))
            << "last completed " << last;
    }
    // With mission 1 as the last one won, mission 2 is new again and its coins are paid.
    Campaign::SetLastCompletedCampaignIndex(1);
    EXPECT_EQ(BattleResultProvider::CalculateBattleReward(GameType::Campaign, Side::Friend).coins, mission->coins);
}

}  // namespace
}  // namespace battle_test
