// The mission generator against the shipped balance tables: candidate lists from levels, and
// their placement on the lattice and its wall slots, with scripted draws where the order matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "foundation/config/Configs.h"
#include "tests/campaign/ScriptedRandom.h"
#include "tests/support/TestSupport.h"
#include "tools/generator/PossibleVillageGenerator.h"
#include "tools/generator/VillageGenerator.h"

namespace {

using engine::Vector2Int;

// Checks mission generation in its two stages: levels are turned into candidates with ranges for
// count and level, and candidates are then placed on a lattice of cells with wall slots between
// them. Where a rule must hold for any draw, a test repeats it over many seeds and checks bounds;
// where the order of draws matters, it scripts them. The fixture resets the shared Configs before
// and after a test, so no loaded table passes from one to the next. Generate returns buildings,
// squads and walls as three separate lists.
class GeneratorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = atoll_test::BootEmptyRuntime(dir.path());
        Configs::Reset();
    }
    void TearDown() override { Configs::Reset(); }

    // Adding up the minimum is enough, because a squad candidate has equal minimum and maximum
    // counts; the squad test checks that as well.
    static int Total(const std::vector<PossibleVillageMember<UnitType>>& list) {
        int n = 0;
        for (const auto& c : list) n += c.minCount;
        return n;
    }

    atoll_test::TempDir dir;
    atoll_test::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime;
    atoll_test::RandomRestore restore;
    PossibleVillageGenerator possible;
};

using PossibleVillageGeneratorTest = GeneratorFixture;

// Counts of -2 and -1 both become 0. A level range of 5 to 2 is upside down, and the maximum wins,
// so the drawn level is 2 each time.
TEST_F(PossibleVillageGeneratorTest, MembersClampBelowZeroAndAMinimumAboveTheMaximumGivesTheMaximum) {
    const PossibleVillageMember<UnitType> m(UnitType::Pirate, -2, -1, 5, 2);
    EXPECT_EQ(m.minCount, 0);
    EXPECT_EQ(m.maxCount, 0);
    EXPECT_EQ(m.RandomCount(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.RandomLevel(), 2);
}

TEST_F(PossibleVillageGeneratorTest, SquadCountsAddUpToTheDrawnCount) {
    struct Case {
        int count, deviation, expected;
    };
    // With -4 and a deviation of 1 even the highest possible draw is below zero, so the count is 0
    // and the list is empty, with no entries of count 0 in it.
    const Case cases[] = {{3, 0, 3}, {0, 0, 0}, {-4, 1, 0}, {7, 0, 7}};
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            // The arguments after the count and its deviation are player level 10, target level 2
            // and level deviation 1. That gives levels 1 to 3, where a unit with a lower top level
            // may cut the upper end.
            const auto list = possible.GetPossibleSquads(c.count, c.deviation, 10, 2, 1);
            EXPECT_EQ(Total(list), c.expected) << c.count << " seed " << seed;
            if (c.expected == 0) {
                EXPECT_TRUE(list.empty());
            }
            for (const auto& s : list) {
                EXPECT_EQ(s.minCount, s.maxCount);
                EXPECT_EQ(s.minLevel, 1);
                EXPECT_LE(s.maxLevel, 3);
                // A unit has a level of its own at which it opens, and one above the player's 10
                // must not be offered.
                EXPECT_LE(Configs::Instance().GetUnit(s.type)->level, 10);
            }
        }
}

TEST_F(PossibleVillageGeneratorTest, SquadLevelsNeverPassTheUnitsTopLevel) {
    engine::Random::InitState(3);
    // A target of 50 without deviation lies beyond the units' own limits, so the range is cut to
    // the top level and a draw has a single outcome.
    const auto list = possible.GetPossibleSquads(4, 0, 10, 50, 0);
    ASSERT_FALSE(list.empty());
    for (const auto& s : list) {
        const int top = Configs::Instance().GetUnit(s.type)->maxLevel;
        EXPECT_EQ(s.maxLevel, top);
        EXPECT_EQ(s.RandomLevel(), top);
    }
}

TEST_F(PossibleVillageGeneratorTest, WithoutAnyUnitOpenThereAreNoSquadsAndAWarning) {
    engine::Random::InitState(3);
    // No unit is open at player level -1. The generator has to notice the empty choice before
    // drawing from it, and it answers with an empty list and one warning.
    EXPECT_TRUE(possible.GetPossibleSquads(5, 0, -1, 1, 0).empty());
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 1);
}

TEST_F(PossibleVillageGeneratorTest, WallCountsAndLevels) {
    struct Case {
        int playerLevel, low, high;
    };
    // Levels 0 and 1 give the lower limit of 5 walls and level 30 the upper limit of 21. At level
    // 10 the count varies with the seed, from 10 up to that same limit.
    const Case cases[] = {{1, 5, 5}, {10, 10, 21}, {0, 5, 5}, {30, 21, 21}};
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            engine::Random::InitState(seed);
            const auto walls = possible.GetPossibleWalls(c.playerLevel);
            ASSERT_EQ(walls.size(), 1u);
            EXPECT_EQ(walls[0].type, BuildingType::Wall);
            EXPECT_GE(walls[0].minCount, c.low) << c.playerLevel;
            EXPECT_LE(walls[0].minCount, c.high) << c.playerLevel;
            EXPECT_LE(walls[0].maxLevel, 1);
            // A wall candidate has one level, drawn when the candidate is made, so the walls of a
            // village match.
            EXPECT_EQ(walls[0].minLevel, walls[0].maxLevel);
        }
}

TEST_F(PossibleVillageGeneratorTest, BuildingsFollowTheTownHallLevel) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        // Town hall 0: the barracks (from 1) and the temple (from 4) stay out.
        const auto list = possible.GetPossibleBuildings(0, 0, 0, 0);
        // Town hall, treasury and workshop come first and in this order for every seed tried; more
        // candidates may follow them. Walls are missing because GetPossibleWalls supplies them.
        ASSERT_GE(list.size(), 3u);
        EXPECT_EQ(list[0].type, BuildingType::TownHall);
        EXPECT_EQ(list[1].type, BuildingType::Treasury);
        EXPECT_EQ(list[2].type, BuildingType::Workshop);
        for (const auto& b : list) {
            EXPECT_NE(b.type, BuildingType::Barracks);
            EXPECT_NE(b.type, BuildingType::Temple);
            EXPECT_NE(b.type, BuildingType::Wall);
            EXPECT_EQ(b.minCount, 1);
        }
    }
    // A temple needs town hall 4.
    EXPECT_EQ(possible.GetPossibleBuildingLevel(BuildingType::Temple, 10, 3, 3, 0), -1);
    // The -1 above means that no level is open at all, which differs from level 0, the lowest that
    // can be built. One more town hall level is what opens the temple here.
    EXPECT_GE(possible.GetPossibleBuildingLevel(BuildingType::Temple, 10, 4, 0, 0), 0);
}

TEST_F(PossibleVillageGeneratorTest, BuildingLevelsStayWithinTheReachOfBothLevels) {
    struct Case {
        int playerLvl, thLvl, target, dev, low, high;
    };
    // Shipyard rows: level k needs town hall HQ_LVL and player PLAYER_LVL (0/0, 1/1, 3/3, ...).
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {10, 9, 2, 0, 2, 2},
        {10, 9, 2, 1, 1, 3},
        {0, 9, 3, 0, 1, 1},  // player level 0 stops the scan at level 1
    };
    // A target of 2 with deviation 1 gives 1 to 3 when both levels allow it. In the last case the
    // town hall would allow the target of 3, but the player's level cuts it to 1.
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            engine::Random::InitState(seed);
            const int level = possible.GetPossibleBuildingLevel(BuildingType::Shipyard, c.playerLvl, c.thLvl, c.target, c.dev);
            EXPECT_GE(level, c.low) << c.playerLvl << "/" << c.thLvl;
            EXPECT_LE(level, c.high) << c.playerLvl << "/" << c.thLvl;
        }
}

using VillageGeneratorTest = GeneratorFixture;

// The order matters because a random draw is an index into these lists: with another order the
// same seed would give another village. Cells run through y first. A slot has one even and one odd
// coordinate, and there are 2 * 6 * 7 = 84 of them.
TEST_F(VillageGeneratorTest, FreeListsStartInTheirFixedOrders) {
    const auto cells = VillageGenerator::FreeCells(6);
    ASSERT_EQ(cells.size(), 36u);
    EXPECT_EQ(cells[0], Vector2Int(0, 0));
    EXPECT_EQ(cells[1], Vector2Int(0, 1));
    EXPECT_EQ(cells[2], Vector2Int(0, 2));
    const auto slots = VillageGenerator::FreeBorders(6);
    ASSERT_EQ(slots.size(), 84u);
    const std::vector<Vector2Int> first = {{-6, -7}, {-7, -6}, {-6, -5}, {-7, -4}};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), slots.begin()));
    for (const auto& s : slots) EXPECT_NE(s.x % 2 == 0, s.y % 2 == 0) << s;
}

// Buildings go first and take 30 of the 36 cells, so 6 of the 10 squads find a place and the
// others are left out. Walls draw on slots of their own, and the full lattice does not hold them
// back.
TEST_F(VillageGeneratorTest, AFullLatticeStopsBuildingsAndSquadsButNotWalls) {
    engine::Random::InitState(9);
    const std::vector<PossibleVillageMember<BuildingType>> buildings = {{BuildingType::Shipyard, 30, 30, 0, 0}};
    const std::vector<PossibleVillageMember<UnitType>> squads = {{UnitType::Pirate, 10, 10, 1, 1}};
    const std::vector<PossibleVillageMember<BuildingType>> walls = {{BuildingType::Wall, 21, 21, 1, 1}};
    const auto [b, s, w] = VillageGenerator::Generate(6, buildings, squads, walls);
    EXPECT_EQ(b.size(), 30u);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(w.size(), 21u);
    // Buildings and squads share one set, since they compete for the same cells. 36 distinct
    // entries prove that no two of them stand on one cell.
    std::set<std::pair<int, int>> cells, slots;
    for (const auto& x : b) cells.insert({x.position.x, x.position.y});
    for (const auto& x : s) cells.insert({x.position.x, x.position.y});
    for (const auto& x : w) slots.insert({x.position.x, x.position.y});
    EXPECT_EQ(cells.size(), 36u);
    EXPECT_EQ(slots.size(), 21u);
    for (const auto& x : w) {
        EXPECT_EQ(x.buildingType, BuildingType::Wall);
        EXPECT_GE(std::min(x.position.x, x.position.y), -7);
        EXPECT_LE(std::max(x.position.x, x.position.y), 5);
    }
}

TEST_F(VillageGeneratorTest, ALineOfWallsTakesItsSlotsOutOfTheFreeList) {
    // A scripted integer gives the value to return, then the range the generator must ask for,
    // with the upper end left out. Int(4, 4, 5) is a draw that can only be 4.
    auto script = atoll_test::ScriptedRandom::Install();
    // Budgets of the three passes, then the wall candidate's count of 4.
    script->Int(1000, 0, INT_MAX).Int(1000, 0, INT_MAX).Int(1000, 0, INT_MAX).Int(4, 4, 5);
    // Wall 1 starts a line (a chance of exactly 0) at slot 0, (-6,-7): 3 long, towards +x.
    script->Unit(0.0f).Int(0, 0, 84).Int(3, 3, 7).Unit(0.9f).Int(0, 0, 1);
    script->Int(0, 0, 1).Int(0, 0, 1);  // walls 2 and 3 follow the line; only their levels are drawn
    // Wall 4: no new line; a random free slot, index 12 of what is left.
    script->Unit(0.5f).Int(12, 0, 81).Int(0, 0, 1);
    // The walls come out at x = -6, -4 and -2. A line moves two units at a time, because the
    // coordinate between would have the wrong parity for a slot in that row.
    const std::vector<PossibleVillageMember<BuildingType>> walls = {{BuildingType::Wall, 4, 4, 0, 0}};
    const auto [b, s, w] = VillageGenerator::Generate(6, {}, {}, walls);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].position, Vector2Int(-6, -7));
    EXPECT_EQ(w[1].position, Vector2Int(-4, -7));
    EXPECT_EQ(w[2].position, Vector2Int(-2, -7));

    // Takes the three line slots out of a fresh list and leaves the rest in order. 84 - 3 = 81 is
    // also the range scripted for the fourth wall, whose index 12 refers to this shortened list.
    auto left = VillageGenerator::FreeBorders(6);
    for (int i = 0; i < 3; ++i) left.erase(std::find(left.begin(), left.end(), w[static_cast<std::size_t>(i)].position));
    EXPECT_EQ(w[3].position, left[12]);
    // No draw may be left over and none may be asked for beyond the script, so an added or dropped
    // random call fails here even if the positions happen to fit.
    EXPECT_EQ(script->Left(), 0u);
    EXPECT_EQ(script->Overrun(), 0);
}

// 36 buildings use up the whole lattice. If taken cells carried over, the second call would find
// no room, and equal positions show that the free list also starts in the same order.
TEST_F(VillageGeneratorTest, EachCallStartsFromAnEmptyLattice) {
    const std::vector<PossibleVillageMember<BuildingType>> buildings = {{BuildingType::Shipyard, 36, 36, 0, 0}};
    engine::Random::InitState(4);
    const auto first = VillageGenerator::Generate(6, buildings, {}, {});
    engine::Random::InitState(4);
    const auto second = VillageGenerator::Generate(6, buildings, {}, {});
    ASSERT_EQ(std::get<0>(first).size(), 36u);
    ASSERT_EQ(std::get<0>(second).size(), 36u);
    for (std::size_t i = 0; i < 36; ++i) EXPECT_EQ(std::get<0>(first)[i].position, std::get<0>(second)[i].position);
}

// The town hall is second in the input but first in the result, because its minimum count is 1.
// Barracks with 0 to 2 may or may not appear, and a temple with a maximum of 0 never does.
TEST_F(VillageGeneratorTest, OptionalCandidatesComeAfterRequiredOnes) {
    engine::Random::InitState(2);
    const std::vector<PossibleVillageMember<BuildingType>> buildings = {{BuildingType::Temple, 0, 0, 0, 0},
                                                                        {BuildingType::TownHall, 1, 1, 3, 3},
                                                                        {BuildingType::Barracks, 0, 2, 0, 0}};
    const auto [b, s, w] = VillageGenerator::Generate(6, buildings, {}, {});
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b[0].buildingType, BuildingType::TownHall);
    EXPECT_EQ(b[0].level, 3);
    for (const auto& x : b) EXPECT_NE(x.buildingType, BuildingType::Temple);
}

}  // namespace
