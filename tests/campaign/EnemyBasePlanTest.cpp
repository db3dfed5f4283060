// The enemy base rules over a scripted random source: what each rule draws, in which order,
// and what it places. The fixture tables open no unit at level 0 and give Thrower a squad of 2,
// which no formation fits.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/EnemyBasePlan.h"
#include "campaign/VillageData.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/config/Configs.h"
#include "tests/campaign/ScriptedRandom.h"
#include "tests/support/TestSupport.h"
#include "village/Building.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"

namespace {

using Kind = EnemyBasePlan::Placement::Kind;
using Cell = Utility::IntVector2;
using engine::Vector3;

// Feeds EnemyBasePlan a known sequence of random draws and compares what it places, records and
// logs. SetUp starts a runtime on a temporary data directory and the fixture resources, then
// installs the scripted source; a test queues draws on it, runs one rule or a whole build, and
// reads the plan back through its placements, records and position sets. Draws are used up in
// queue order, so a script must list them just as the rule asks for them. Where only limits or
// repeatability matter, Then supplies a seeded stream instead. Runtime, configuration, resource
// root and random source reach beyond one test, so teardown order matters.
class EnemyBasePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = std::filesystem::path(ATOLL_TEST_DIR) / "fixtures";
        runtime = std::make_unique<engine::Runtime>(options);
        // Configs is static state, so what an earlier test in the same process left there has to
        // go before the plan reads the fixture tables.
        Configs::Reset();
        random = atoll_test::ScriptedRandom::Install();
    }
    void TearDown() override {
        // The runtime goes down before the configuration and the resource root are reset, so it
        // never runs on state that has already been taken away.
        runtime.reset();
        Configs::Reset();
        engine::Resources::SetRoot({});
    }

    // A catalogue that has a template for whatever is asked. Tests about missing templates copy it
    // and replace a single predicate, so the other lookups cannot be the cause of a failure.
    static EnemyBasePlan::Catalogue Everything() {
        return {[](BuildingType, int) { return true; }, [](UnitType) { return true; }, [](PropType) { return true; }};
    }
    static EnemyBasePlan::Settings Settings(int gridSize = 6, int playerLevel = 0, int playerSquadsCount = 0,
                                            int tutorialSquads = 0) {
        EnemyBasePlan::Settings settings;
        settings.gridSize = gridSize;
        settings.playerLevel = playerLevel;
        settings.playerSquadsCount = playerSquadsCount;
        settings.countSquadSpawnTutorial = tutorialSquads;
        return settings;
    }
    // Without arguments the plan runs on the struct's own defaults, which give the same six-cell
    // grid that CellDraw assumes. A test with another grid size must pass that size to CellDraw as
    // well.
    EnemyBasePlan Plan(EnemyBasePlan::Settings settings = {}, EnemyBasePlan::Catalogue catalogue = Everything()) {
        return EnemyBasePlan(std::move(settings), std::move(catalogue));
    }
    // Scripts the x and y draws of one free-cell try on a grid of `g`.
    void CellDraw(Cell cell, int g = 6) { random->Int(cell.x, 0, g).Int(cell.y, 0, g); }
    // Scripts the wall level: every level from 4 down passes at once for a high player.
    void WallLevelFour() { random->Int(1, -1, 2); }
    // Nothing left over and nothing drawn past the end: together they pin the exact number of
    // draws, so a rule that makes one draw more or less fails even if its placements look right.
    void ExpectScriptUsed() {
        EXPECT_EQ(random->Left(), 0u);
        EXPECT_EQ(random->Overrun(), 0);
    }

    // Sets the position and returns the member as its interface type, so that buildings, squads
    // and props fit into one member list.
    template <class M>
    static std::shared_ptr<IVillageMember> At(std::shared_ptr<M> member, Cell place) {
        member->SetPosition(place);
        return member;
    }
    static std::shared_ptr<IVillageMember> MakeBuilding(BuildingType type, int level, Cell place) {
        return At(Building::CreateBuilding(level, type), place);
    }
    static std::shared_ptr<IVillageMember> MakeSquad(UnitType type, int level, Cell place) {
        return At(std::make_shared<Squad>(level, type), place);
    }
    static std::shared_ptr<IVillageMember> MakeRandom(std::vector<UnitType> types, int level, Cell place) {
        auto squad = std::make_shared<RandomSquad>(level);
        squad->SetUnitTypes(std::move(types));
        return At(squad, place);
    }
    static std::shared_ptr<IVillageMember> MakeProp(PropType type, Cell place) {
        return At(std::make_shared<Prop>(type), place);
    }
    // Writes placements as short text such as Wall.1@-7.5,-5/90: name, level, x, z and yaw. The
    // order is that of Placements, so one vector comparison checks content and order together.
    // Height is not part of the text. The kind decides which type accessor may be read.
    static std::vector<std::string> Describe(const EnemyBasePlan& plan) {
        std::vector<std::string> out;
        for (const auto& p : plan.Placements()) {
            std::string name;
            switch (p.kind) {
                case Kind::Building: name = std::string(EnumName(p.buildingType())); break;
                case Kind::Wall: name = "Wall"; break;
                case Kind::Squad: name = std::string(EnumName(p.unitType())); break;
                case Kind::Prop: name = std::string(EnumName(p.propType())); break;
            }
            out.push_back(fmt::format("{}.{}@{},{}/{}", name, p.level, p.position.x, p.position.z, p.yaw));
        }
        return out;
    }

    // Members are destroyed in reverse order, so the temporary directory outlives the runtime that
    // keeps its data there.
    atoll_test::TempDir temp{"atoll-plan"};
    atoll_test::LogCapture log;
    // Constructed with the fixture, before SetUp installs the scripted source, and destroyed after
    // TearDown has run.
    atoll_test::RandomRestore restore;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<atoll_test::ScriptedRandom> random;
};

// On six cells of width 5 the centre of cell i is (i - 2.5) x 5: cell 0 lies at -12.5, cell 2 at
// -2.5 and cell 5 at 12.5. Valid indices run from 0 to gridSize - 1 on both axes.
TEST_F(EnemyBasePlanTest, GridCentresRunAcrossTheIslandAndKeysAreExact) {
    EnemyBasePlan plan = Plan();
    EXPECT_EQ(plan.GridToPos({0, 0}), Vector3(-12.5f, 0.0f, -12.5f));
    EXPECT_EQ(plan.GridToPos({5, 2}), Vector3(12.5f, 0.0f, -2.5f));
    EXPECT_TRUE(plan.IsInsideGrid({5, 5}));
    EXPECT_FALSE(plan.IsInsideGrid({6, 0}));
    EXPECT_FALSE(plan.IsInsideGrid({0, -1}));

    // Add answers false for a duplicate. 0.0f and -0.0f compare equal but differ in their bits, so
    // keys built from raw bits would hold the same edge twice. Keys keeps the order of insertion:
    // the first one added stays in front, although -5 would sort before it.
    PositionSet set;
    EXPECT_TRUE(set.Add({0.0f, 0.0f, 2.5f}));
    EXPECT_FALSE(set.Add({-0.0f, 0.0f, 2.5f}));  // one edge reached from either side
    EXPECT_TRUE(set.Add({-5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(set.Keys().front(), Vector3(0.0f, 0.0f, 2.5f));
}

// A grid of side g allows g x g tries, here 2 x 2 = 4, and a taken cell uses up one of them. On
// failure the output is set to (0, 0), which is also a valid cell, so a caller has to go by the
// return value.
TEST_F(EnemyBasePlanTest, FreeCellDrawsXThenYAndGivesUpAfterEveryTry) {
    EnemyBasePlan plan = Plan(Settings(2));
    Cell cell;
    CellDraw({1, 0}, 2);
    ASSERT_TRUE(plan.GetFreeCell(cell));
    EXPECT_EQ(cell, Cell(1, 0));
    ExpectScriptUsed();

    // Every cell taken: four tries of two draws each, then (0, 0).
    for (Cell c : {Cell{0, 0}, Cell{0, 1}, Cell{1, 0}, Cell{1, 1}}) plan.CreateSquad(UnitType::Sailor, 0, c);
    random->Low(8);
    // Starts away from (0, 0), so that the reset on failure can be seen.
    cell = {1, 1};
    EXPECT_FALSE(plan.GetFreeCell(cell));
    EXPECT_EQ(cell, Cell(0, 0));
    ExpectScriptUsed();

    EnemyBasePlan none = Plan(Settings(0));
    EXPECT_FALSE(none.GetFreeCell(cell));
    // No cells means no tries. The total stays at 2 + 8 = 10 from the two calls above, which also
    // shows that CreateSquad with a given cell draws nothing.
    EXPECT_EQ(random->Drawn(), 10);
}

// x is drawn once, and a non-zero x settles the direction without a y draw. With x at 0, y is
// drawn again until it is non-zero: {0, 0, 0, -1} is one x and three y draws, giving (0, -1). A
// diagonal or a zero step cannot come out.
TEST_F(EnemyBasePlanTest, DirectionsStepAlongOneAxis) {
    struct Case {
        std::vector<int> draws;
        Cell direction;
    };
    for (const Case& c : std::vector<Case>{{{1}, {1, 0}}, {{-1}, {-1, 0}}, {{0, 1}, {0, 1}}, {{0, 0, 0, -1}, {0, -1}}}) {
        for (int d : c.draws) random->Int(d, -1, 2);
        EXPECT_EQ(EnemyBasePlan::GetClampedMagnitudeRandomDirection(), c.direction);
        ExpectScriptUsed();
    }
}

// At town hall level 0 a level is drawn from -1 to 1, and the -1 for TownHall is raised to 0. The
// seven unit draws then pass through TownHall, Treasury, Workshop, Shipyard, Barracks, Wall and
// Temple. A draw below 0.5 adds a kind, so 0.49 joins and 0.5 does not, and the level of a new
// kind is drawn at once, before the next kind.
TEST_F(EnemyBasePlanTest, BuildingsRuleDrawsLevelsThenKindsThenCellsFromTheBack) {
    EnemyBasePlan plan = Plan();
    random->Int(-1, -1, 2).Int(1, -1, 2).Int(0, -1, 2);  // TownHall, Treasury, Workshop levels
    // A unit draw is spent even on a kind that cannot be added, so 0.1 and 0.2 give no second
    // Treasury or Workshop. Leaving these draws out would shift what follows and change the layout
    // of a seed.
    random->Unit(0.9f).Unit(0.1f).Unit(0.2f);            // the first three are listed already
    random->Unit(0.4f).Int(1, -1, 2);                    // Shipyard joins at level 1
    random->Unit(0.5f).Unit(0.0f);                       // Barracks stays out, Wall never joins
    random->Unit(0.49f).Int(1, -1, 2);                   // Temple joins at level 1
    // Cells are handed out from the end of the list, while the returned list keeps the order in
    // which the kinds joined.
    CellDraw({0, 0});                                    // Temple
    CellDraw({1, 0});                                    // Shipyard
    CellDraw({0, 0});                                    // Workshop: taken, tries again
    CellDraw({2, 2});
    CellDraw({3, 3});  // Treasury
    CellDraw({5, 5});  // TownHall

    const auto list = plan.GeneratePossibleBuildings(0);
    ExpectScriptUsed();
    struct Expected {
        BuildingType type;
        int level;
        Cell cell;
    };
    const std::vector<Expected> expected{{BuildingType::TownHall, 0, {5, 5}},
                                         {BuildingType::Treasury, 1, {3, 3}},
                                         {BuildingType::Workshop, 0, {2, 2}},
                                         {BuildingType::Shipyard, 1, {1, 0}},
                                         {BuildingType::Temple, 1, {0, 0}}};
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].BuildingType, expected[i].type) << i;
        EXPECT_EQ(list[i].Level, expected[i].level) << i;
        EXPECT_EQ(list[i].Position, expected[i].cell) << i;
    }
    // The first key is the cell of Temple, the last building in the list: the set keeps the order
    // in which cells were taken.
    EXPECT_EQ(plan.positionToBuilding().Keys().front(), plan.GridToPos({0, 0}));
}

// The range runs from one below to one above the town hall level, and the result is then held
// between 0 and the kind's top level. Level -1 with a draw of -2 gives 0, level 9 with a draw of
// 10 gives 9, and level 4 with a draw of 3 stays 3.
TEST_F(EnemyBasePlanTest, BuildingLevelsComeFromAroundTheTownHallAndStayWithinTheTable) {
    struct Case {
        int th;
        int draw;
        int level;
    };
    for (const Case& c : std::vector<Case>{{0, -1, 0}, {0, 1, 1}, {-1, -2, 0}, {-1, 0, 0}, {9, 10, 9}, {4, 3, 3}}) {
        EnemyBasePlan plan = Plan();
        // Only the first draw, for TownHall, is under test; Treasury and Workshop simply get the
        // town hall level.
        random->Int(c.draw, c.th - 1, c.th + 2).Int(c.th, c.th - 1, c.th + 2).Int(c.th, c.th - 1, c.th + 2);
        for (int i = 0; i < 7; ++i) random->Unit(0.9f);
        // The cells come from the seeded stream, since their positions do not matter here.
        random->Then(7);
        const auto list = plan.GeneratePossibleBuildings(c.th);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().BuildingType, BuildingType::TownHall);
        EXPECT_EQ(list.front().Level, c.level) << "th " << c.th << " draw " << c.draw;
    }
    // The temple tops out at its own MaxLevel of 2.
    EnemyBasePlan plan = Plan();
    random->Int(5, 4, 7).Int(5, 4, 7).Int(5, 4, 7);
    for (int i = 0; i < 6; ++i) random->Unit(0.9f);
    // The six misses above use up the kinds before Temple. Temple then draws 6 from the range 4 to
    // 6 and is cut down to 2.
    random->Unit(0.1f).Int(6, 4, 7).Then(7);
    const auto list = plan.GeneratePossibleBuildings(5);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back().BuildingType, BuildingType::Temple);
    EXPECT_EQ(list.back().Level, 2);
}

// Five buildings compete for four cells. Temple, Shipyard, Workshop and Treasury are served first
// and fill the grid; TownHall, first in the list but last in line, is dropped. A small grid
// therefore gives no promise of a town hall.
TEST_F(EnemyBasePlanTest, TheTownHallIsTheFirstToLoseItsCell) {
    EnemyBasePlan plan = Plan(Settings(2));
    // Low answers with the bottom of the range, -1 here, which the rule raises to level 0.
    random->Low(3);
    random->Unit(0.9f).Unit(0.9f).Unit(0.9f).Unit(0.1f).Low(1).Unit(0.9f).Unit(0.9f).Unit(0.1f).Low(1);
    for (Cell c : {Cell{0, 0}, Cell{0, 1}, Cell{1, 0}, Cell{1, 1}}) CellDraw(c, 2);
    random->Low(8);  // the town hall's four tries all land on taken cells

    plan.SpawnBuildings(0);
    ExpectScriptUsed();
    const std::vector<std::pair<BuildingType, int>> expected{{BuildingType::Treasury, 0},
                                                             {BuildingType::Workshop, 0},
                                                             {BuildingType::Shipyard, 0},
                                                             {BuildingType::Temple, 0}};
    EXPECT_EQ(plan.createdBuildings(), expected);
    ASSERT_EQ(plan.Placements().size(), 4u);
    // Placements follow the list again: Treasury, served fourth, comes first at (1, 1), and
    // Temple, served first, comes last at (0, 0).
    EXPECT_EQ(plan.Placements()[0].position, plan.GridToPos({1, 1}));
    EXPECT_EQ(plan.Placements()[3].position, plan.GridToPos({0, 0}));
}

// Workshop, Treasury and TownHall take (0, 0), (1, 1) and (2, 2) in that order. The missing
// Treasury is neither placed nor recorded, yet its cell stays in positionToBuilding and remains
// closed to later placements.
TEST_F(EnemyBasePlanTest, ABuildingWithoutTemplateIsLeftOutButKeepsItsCell) {
    EnemyBasePlan::Catalogue catalogue = Everything();
    catalogue.hasBuilding = [](BuildingType type, int) { return type != BuildingType::Treasury; };
    EnemyBasePlan plan = Plan({}, catalogue);
    random->Low(3);
    for (int i = 0; i < 7; ++i) random->Unit(0.9f);
    CellDraw({0, 0});
    CellDraw({1, 1});
    CellDraw({2, 2});

    plan.SpawnBuildings(1);
    ExpectScriptUsed();
    const std::vector<std::pair<BuildingType, int>> expected{{BuildingType::TownHall, 0}, {BuildingType::Workshop, 0}};
    EXPECT_EQ(plan.createdBuildings(), expected);
    EXPECT_EQ(plan.positionToBuilding().Count(), 3u);
    ASSERT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
    EXPECT_EQ(log.Of(engine::LogType::Warning)[0],
              "[EnemyBaseGenerator] The template of the building Treasury at level 0 was not found");
}

// A level passes when the player level plus the draw reaches its requirement. Player 7 with a draw
// of 1 makes 8, enough for level 4; with -1 and then 0 it makes 6 against 8 and 7 against 6, which
// gives level 3. When no level passes the answer is still 0, as for player 0 with five draws of
// -1.
TEST_F(EnemyBasePlanTest, WallLevelIsTriedFromTheTopWithAFreshDrawEachLevel) {
    struct Case {
        int playerLevel;
        std::vector<int> draws;
        int level;
    };
    // Required player levels by wall level: 1, 2, 4, 6, 8.
    for (const Case& c : std::vector<Case>{{0, {1, 1, 1, 1, 1}, 0},
                                           {0, {-1, -1, -1, -1, -1}, 0},
                                           {7, {1}, 4},
                                           {7, {-1, 0}, 3},
                                           {3, {1, 1, -1, 0}, 1},
                                           {3, {1, 1, 1}, 2}}) {
        EnemyBasePlan plan = Plan(Settings(6, c.playerLevel));
        // For player 3 the draws 1, 1, -1, 0 make 4, 4, 2 and 3 against 8, 6, 4 and 2, so level 1
        // is taken. With 1 as the third draw, 4 meets 4 and level 2 is taken without a fourth
        // draw.
        for (int d : c.draws) random->Int(d, -1, 2);
        EXPECT_EQ(plan.DrawWallLevel(), c.level) << "player " << c.playerLevel;
        ExpectScriptUsed();
    }
}

TEST_F(EnemyBasePlanTest, SingleWallsStandOnTheEdgesOfTakenCells) {
    EnemyBasePlan plan = Plan(Settings(6, 8));
    plan.CreateSquad(UnitType::Sailor, 0, Cell{2, 2});  // at (-2.5, 0, -2.5)
    WallLevelFour();
    random->Float(1.0f, 1.0f, 2.5f);                   // target 5 for level 0 of the rule
    // The squad's cell is the only taken one, hence the pick from a range of one. The wall stands
    // half a cell from the centre: -2.5 + 2.5 puts it at x 0, turned by 90 degrees because it runs
    // along z.
    random->Unit(0.9f).Int(0, 0, 1).Int(1, -1, 2);     // +x edge
    random->Unit(0.9f).Int(0, 0, 1).Int(-1, -1, 2);    // -x edge
    // After x comes out as 0, the first y is 0 too and only y is drawn again, which gives the +z
    // edge.
    random->Unit(0.9f).Int(0, 0, 1).Int(0, -1, 2).Int(0, -1, 2).Int(1, -1, 2);  // +z
    // A taken edge leads to a new cell pick and a new direction within the same pass, without
    // another unit draw.
    random->Unit(0.9f).Int(0, 0, 1).Int(1, -1, 2)      // +x again: taken, next try
        .Int(0, 0, 1).Int(0, -1, 2).Int(-1, -1, 2);    // -z
    // A line draws its length, its direction and then its start cell. Cell (4, 0) has its centre
    // at (7.5, -12.5), and a line along x stands on the +z edge, so the wall goes to (7.5, -10)
    // unturned.
    random->Unit(0.01f).Int(3, 1, 5).Int(1, -1, 2);    // a line of three along +x ...
    CellDraw({4, 0});                                  // ... stopped by the target after one

    plan.SpawnWalls(0);
    ExpectScriptUsed();
    struct Expected {
        Vector3 position;
        float yaw;
    };
    const std::vector<Expected> expected{{{0.0f, 0.0f, -2.5f}, 90.0f},
                                         {{-5.0f, 0.0f, -2.5f}, 90.0f},
                                         {{-2.5f, 0.0f, 0.0f}, 0.0f},
                                         {{-2.5f, 0.0f, -5.0f}, 0.0f},
                                         {{7.5f, 0.0f, -10.0f}, 0.0f}};
    std::vector<EnemyBasePlan::Placement> walls;
    for (const auto& p : plan.Placements())
        if (p.kind == Kind::Wall) walls.push_back(p);
    ASSERT_EQ(walls.size(), expected.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
        EXPECT_EQ(walls[i].position, expected[i].position) << i;
        EXPECT_EQ(walls[i].yaw, expected[i].yaw) << i;
        EXPECT_EQ(walls[i].level, 4);
    }
    // Walls are recorded among the created buildings, one entry per wall with the drawn level. The
    // squad has no entry there.
    EXPECT_EQ(plan.createdBuildings().size(), 5u);
    EXPECT_EQ(plan.createdBuildings().back(), std::make_pair(BuildingType::Wall, 4));
}

// Examples: 2.5 x 3 = 7.5 becomes 8, 1.0 x 4 = 4 is raised to 5, and 2.5 x 20 = 50 is cut to 21.
TEST_F(EnemyBasePlanTest, WallTargetIsTheDrawTimesThePlayerLevelRoundedUpWithinFiveToTwentyOne) {
    struct Case {
        int playerLevel;
        float factor;
        std::size_t walls;
    };
    // Factors of 1 and 2.5 come out exact; 1.325 x 4 is 5.3 give or take the draw's last bit.
    for (const Case& c : std::vector<Case>{
             {0, 2.5f, 5}, {4, 1.0f, 5}, {2, 2.5f, 5}, {4, 1.325f, 6}, {3, 2.5f, 8}, {7, 1.0f, 7}, {20, 2.5f, 21}}) {
        // Player level 9 lets wall level 4 pass on the first draw, so one scripted draw is enough.
        // The case's own player level goes only into the target.
        EnemyBasePlan plan = Plan(Settings(6, 9));
        // The four squads share no edge, so single walls find many free places beside the lines.
        for (Cell cell : {Cell{1, 1}, Cell{4, 4}, Cell{1, 4}, Cell{4, 1}}) plan.CreateSquad(UnitType::Sailor, 0, cell);
        WallLevelFour();
        random->Float(c.factor, 1.0f, 2.5f).Then(11);
        EXPECT_EQ(plan.GeneratePossibleWalls(c.playerLevel).size(), c.walls) << c.playerLevel << " x " << c.factor;
        EXPECT_EQ(plan.positionToWall().Count(), c.walls);
    }
}

// A line moves on by one cell per wall. From (4, 3), with its centre at (7.5, 2.5), it sets walls
// at (7.5, 5) and (12.5, 5); the next x index, 6, lies outside the grid and ends it.
TEST_F(EnemyBasePlanTest, LinesStopAtTheBorderAndAtAWall) {
    EnemyBasePlan plan = Plan(Settings(6, 9));
    plan.CreateSquad(UnitType::Sailor, 0, Cell{0, 0});
    WallLevelFour();
    random->Float(1.0f, 1.0f, 2.5f);  // target 7 at level 7
    // Four along +x from (4, 3): the grid ends after two.
    random->Unit(0.0f).Int(4, 1, 5).Int(1, -1, 2);
    CellDraw({4, 3});
    // One along +x at (2, 1), then four from (0, 1): the wall at (2, 1) ends the line after two.
    random->Unit(0.0f).Int(1, 1, 5).Int(1, -1, 2);
    CellDraw({2, 1});
    // This line reaches (-12.5, -5) and (-7.5, -5), then meets the wall of cell (2, 1). It ends
    // there rather than stepping over it, although two of its four walls are still to place.
    random->Unit(0.0f).Int(4, 1, 5).Int(1, -1, 2);
    CellDraw({0, 1});
    // Three along -z from (3, 1): on each cell's +x edge, turned.
    random->Unit(0.0f).Int(3, 1, 5).Int(0, -1, 2).Int(-1, -1, 2);
    CellDraw({3, 1});

    const auto walls = plan.GeneratePossibleWalls(7);
    ExpectScriptUsed();
    // The lines give 2 + 1 + 2 + 2 = 7 walls, exactly the target, so no further pass begins.
    const std::vector<Vector3> expected{{7.5f, 0.0f, 5.0f},   {12.5f, 0.0f, 5.0f},  {-2.5f, 0.0f, -5.0f},
                                        {-12.5f, 0.0f, -5.0f}, {-7.5f, 0.0f, -5.0f}, {5.0f, 0.0f, -7.5f},
                                        {5.0f, 0.0f, -12.5f}};
    // The last line had three to place and room for two before the border.
    ASSERT_EQ(walls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(walls[i].Position, expected[i]) << i;
    EXPECT_EQ(walls[5].Rotation, engine::Quaternion::AngleAxis(90.0f, Vector3::up()));
    EXPECT_EQ(walls[0].Rotation, engine::Quaternion::AngleAxis(0.0f, Vector3::up()));
}

TEST_F(EnemyBasePlanTest, WallsOnAGridWithoutBuildingsComeFromLinesAndTheRuleEnds) {
    // A single-wall pass without a taken cell draws no position and no direction.
    EnemyBasePlan plan = Plan(Settings(6, 9));
    WallLevelFour();
    random->Float(1.0f, 1.0f, 2.5f);
    random->Unit(0.9f);
    // Four walls from (0, 5) and one from (0, 4) make up the minimum of 5.
    random->Unit(0.0f).Int(4, 1, 5).Int(1, -1, 2);
    CellDraw({0, 5});
    random->Unit(0.0f).Int(1, 1, 5).Int(1, -1, 2);
    CellDraw({0, 4});
    EXPECT_EQ(plan.GeneratePossibleWalls(0).size(), 5u);
    ExpectScriptUsed();

    for (std::uint64_t seed : {1u, 2u, 3u, 42u, 1234u}) {
        random->Then(seed);
        EnemyBasePlan empty = Plan(Settings(6, 9));
        // The seeds give player levels 1, 2, 3, 2 and 4. The number of walls is only checked
        // against the limits of the target, since the factor comes from the seeded stream.
        const int playerLevel = static_cast<int>(seed % 10);
        const std::size_t walls = empty.GeneratePossibleWalls(playerLevel).size();
        EXPECT_GE(walls, 5u) << seed;
        EXPECT_LE(walls, 21u) << seed;
    }
    // No warning means the seeded runs ended by reaching their target and not by running into the
    // pass limit.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

// With no cells, a line has nowhere to start and a single wall has no taken cell to stand by, so a
// pass places nothing. The pass limit is what ends the loop, and the target remains unmet.
TEST_F(EnemyBasePlanTest, AGridWithNoPlaceForWallsStopsTheRuleWithAWarning) {
    random->Then(5);
    EnemyBasePlan plan = Plan(Settings(0, 9));
    EXPECT_TRUE(plan.GeneratePossibleWalls(3).empty());
    const auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "[EnemyBaseGenerator] gridSize 0 is below 4: the walls may not fit");
    const auto warnings = log.Of(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("stopped after 1000 passes"), std::string::npos) << warnings[0];
}

// The number of squads is the player's squad count plus a draw from -4 to 4, raised to at least 4.
TEST_F(EnemyBasePlanTest, SquadsRuleMeetsFourSquadsAndNeverDrawsBelowLevelZero) {
    // Level 0, empty ships: n = max(0 - 4, 4); the unlock level max(0, 0 - 2) opens nothing in
    // these tables, so every squad is a BoneHound with no type draw.
    EnemyBasePlan plan = Plan();
    random->Int(-4, -4, 5).Int(-2, -2, 3);
    for (int i = 0; i < 4; ++i) {
        CellDraw({i, 0});
        // The squad's level is drawn from 0 to 3 straight after its cell, because there is no type
        // to choose.
        random->Int(i, 0, 4);
    }
    const auto squads = plan.GeneratePossibleSquads(0, 0);
    ExpectScriptUsed();
    ASSERT_EQ(squads.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(squads[i].UnitType, UnitType::BoneHound);
        EXPECT_EQ(squads[i].Level, i);
        EXPECT_EQ(squads[i].Position, Cell(i, 0));
    }
    // Squads enter the same set as buildings. That keeps the two from sharing a cell and lets
    // walls stand around squads too.
    EXPECT_EQ(plan.positionToBuilding().Count(), 4u);
}

// The number comes from the player's squads in the settings, 3 + 2 = 5, while the unlock level
// comes from the argument of SpawnSquads.
TEST_F(EnemyBasePlanTest, SquadTypesAreDrawnFromTheUnlockedUnitsInListOrder) {
    // Unlock level 1 + 2 = 3 opens Sailor, Pirate, Buccaneer, Skeleton, FrostyShooter, Militia.
    EnemyBasePlan plan = Plan(Settings(6, 0, 3));
    random->Int(2, -4, 5).Int(2, -2, 3);
    const std::vector<UnitType> expected{UnitType::Sailor, UnitType::FrostyShooter, UnitType::Militia,
                                         UnitType::Buccaneer, UnitType::Pirate};
    // Positions in the unlocked list, so 4 picks FrostyShooter and 5 picks Militia. Changing the
    // order of the unit list would change the squads of a given seed.
    const std::vector<int> picks{0, 4, 5, 2, 1};
    for (int i = 0; i < 5; ++i) {
        CellDraw({i, 1});
        random->Int(picks[i], 0, 6).Int(3, 0, 4);
    }
    plan.SpawnSquads(1);
    ExpectScriptUsed();
    ASSERT_EQ(plan.createdSquads().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(plan.createdSquads()[i].unitType, expected[i]) << i;
        EXPECT_EQ(plan.createdSquads()[i].level, 3);
    }
    // Militia at level 3 has 9 units, the others 3 or 5.
    EXPECT_EQ(plan.UnitsCount(), 3 + 3 + 9 + 3 + 3);
}

// The count 0 + 0 is raised to 4, but a 1 x 1 grid has one cell and allows one try. The cell is
// drawn before type and level, so the three squads that fail cost two draws each.
TEST_F(EnemyBasePlanTest, ASquadWithoutACellIsDroppedWithoutTypeOrLevelDraws) {
    EnemyBasePlan plan = Plan(Settings(1));
    random->Int(0, -4, 5).Int(2, -2, 3);
    CellDraw({0, 0}, 1);
    random->Int(0, 0, 6).Int(0, 0, 4);
    for (int i = 0; i < 3; ++i) CellDraw({0, 0}, 1);  // three more squads, no cell left
    plan.SpawnSquads(1);
    ExpectScriptUsed();
    EXPECT_EQ(plan.createdSquads().size(), 1u);
}

// A refused squad leaves no record and takes no cell, unlike a building without a template, which
// keeps its cell.
TEST_F(EnemyBasePlanTest, SquadsThatCannotBeMadeAreSkipped) {
    struct Case {
        UnitType type;
        bool hasTemplate;
        bool planned;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{
             {UnitType::Sailor, true, true, nullptr},
             {UnitType::Thrower, true, false,
              "[EnemyBaseGenerator] No formation for a squad of 2 Thrower at level 0; the squad is skipped"},
             {UnitType::Sailor, false, false, "[EnemyBaseGenerator] No unit template for Sailor; the squad is skipped"},
             {UnitType::FireTitan, true, false,
              "[EnemyBaseGenerator] FireTitan cannot be an enemy squad; the squad is skipped"}}) {
        // The cases share one log, so it is emptied for the last error to belong to the current
        // case.
        log.lines.clear();
        EnemyBasePlan::Catalogue catalogue = Everything();
        catalogue.hasUnit = [&c](UnitType) { return c.hasTemplate; };
        EnemyBasePlan plan = Plan({}, catalogue);
        EXPECT_EQ(plan.CreateSquad(c.type, 0, Vector3(2.5f, 0.0f, 2.5f)), c.planned);
        EXPECT_EQ(plan.createdSquads().size(), c.planned ? 1u : 0u);
        EXPECT_EQ(plan.positionToBuilding().Count(), c.planned ? 1u : 0u);
        if (c.error) {
            ASSERT_FALSE(log.Of(engine::LogType::Error).empty());
            EXPECT_EQ(log.Of(engine::LogType::Error).back(), c.error);
        }
    }
}

// Tutorial squads stand at level 1, the town hall at level 0. With three squads and two listed
// types, the third squad falls back on the last entry, Pirate.
TEST_F(EnemyBasePlanTest, TutorialSquadsRepeatTheLastTypeAndTheSecondBattleAddsATownHall) {
    EnemyBasePlan::Settings settings;
    settings.countSquadSpawnTutorial = 3;
    settings.unitsToSpawn = {UnitType::Sailor, UnitType::Pirate};
    EnemyBasePlan plan = Plan(settings);
    CellDraw({1, 1});
    CellDraw({2, 2});
    CellDraw({3, 3});
    CellDraw({1, 1});  // the town hall's first try meets the first squad
    CellDraw({4, 4});
    // Squads go first, so the town hall has to avoid their cells: (1, 1) is refused and (4, 4) is
    // taken. The script holds for this order of calls only.
    plan.SpawnSquadsToTutorial();
    plan.SpawnBuildingsToTutorial();
    ExpectScriptUsed();

    const std::vector<UnitAndLevel> squads{{UnitType::Sailor, 1}, {UnitType::Pirate, 1}, {UnitType::Pirate, 1}};
    EXPECT_EQ(plan.createdSquads(), squads);
    const std::vector<std::pair<BuildingType, int>> buildings{{BuildingType::TownHall, 0}};
    EXPECT_EQ(plan.createdBuildings(), buildings);
    ASSERT_EQ(plan.Placements().size(), 4u);
    EXPECT_EQ(plan.Placements().back().kind, Kind::Building);
    EXPECT_EQ(plan.Placements().back().position, plan.GridToPos({4, 4}));
}

// An empty list has no last type to repeat, so the rule reports the error and returns before it
// draws a cell.
TEST_F(EnemyBasePlanTest, TutorialSquadsWithoutTypesPlaceNothing) {
    EnemyBasePlan plan = Plan(Settings(6, 0, 0, 2));
    plan.SpawnSquadsToTutorial();
    EXPECT_TRUE(plan.Placements().empty());
    EXPECT_EQ(random->Drawn(), 0);
    ASSERT_EQ(log.Of(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Of(engine::LogType::Error)[0],
              "[EnemyBaseGenerator] 2 tutorial squads asked for, but no unit type is listed");
}

TEST_F(EnemyBasePlanTest, ClearForgetsEveryPlaceAndEveryRecord) {
    EnemyBasePlan plan = Plan(Settings(6, 5));
    random->Then(3);
    plan.BuildUsual(2, 5);
    // Without this check a build that placed nothing would let the test pass with Clear doing no
    // work.
    ASSERT_FALSE(plan.Placements().empty());
    plan.Clear();
    EXPECT_TRUE(plan.Placements().empty());
    EXPECT_TRUE(plan.createdBuildings().empty());
    EXPECT_TRUE(plan.createdSquads().empty());
    // A key left behind in either set would close a cell or an edge to the next build on the same
    // plan.
    EXPECT_TRUE(plan.positionToBuilding().Empty());
    EXPECT_TRUE(plan.positionToWall().Empty());
    EXPECT_EQ(plan.UnitsCount(), 0);
}

// Members are grouped by kind and keep their village order within a group. Building and squad
// cells are multiplied by 5, wall positions by 2.5: TownHall (-1, -1) goes to (-5, -5), Wall (-3,
// -2) to (-7.5, -5). No random draw is involved.
TEST_F(EnemyBasePlanTest, TrainingCopiesBuildingsThenWallsThenSquadsOfThePlayersVillage) {
    const EnemyBasePlan::Members village{
        MakeSquad(UnitType::Sailor, 2, {1, 1}),
        MakeBuilding(BuildingType::Wall, 1, {-3, -2}),  // odd x: turned
        MakeBuilding(BuildingType::TownHall, 2, {-1, -1}),
        MakeBuilding(BuildingType::Wall, 1, {0, -1}),
        MakeRandom({UnitType::Pirate}, 0, {2, 2}),  // neither random squads nor props are copied
        MakeProp(PropType::Stump, {-3, 2}),
        MakeBuilding(BuildingType::Shipyard, -1, {0, -2}),  // under construction
        MakeBuilding(BuildingType::Temple, 0, {1, -3}),
        MakeBuilding(BuildingType::Wall, 0, {-1, -2}),  // odd and negative: turned too
    };
    std::vector<std::pair<BuildingType, int>> asked;
    EnemyBasePlan::Catalogue catalogue = Everything();
    // Notes the type and level of template lookups. The list is captured by reference, so it has
    // to outlive the plan.
    catalogue.hasBuilding = [&asked](BuildingType type, int level) {
        asked.emplace_back(type, level);
        return true;
    };
    EnemyBasePlan plan = Plan(Settings(), catalogue);
    plan.Build(GameType::Training, 0, village, nullptr, 0);
    EXPECT_EQ(random->Drawn(), 0);
    // Walls at x -3 and -1 are turned. In C++ -1 % 2 is -1, so a test for a remainder of 1 would
    // miss negative odd positions.
    EXPECT_EQ(Describe(plan), (std::vector<std::string>{"TownHall.2@-5,-5/0", "Shipyard.-1@0,-10/0", "Temple.0@5,-15/0",
                                                        "Wall.1@-7.5,-5/90", "Wall.1@0,-2.5/0", "Wall.0@-2.5,-5/90",
                                                        "Sailor.2@5,5/0"}));
    // The level-0 model for the building under construction, which counts at level -1.
    EXPECT_EQ(asked[1], std::make_pair(BuildingType::Shipyard, 0));
    const std::vector<std::pair<BuildingType, int>> buildings{
        {BuildingType::TownHall, 2}, {BuildingType::Shipyard, -1}, {BuildingType::Temple, 0},
        {BuildingType::Wall, 1},     {BuildingType::Wall, 1},      {BuildingType::Wall, 0}};
    EXPECT_EQ(plan.createdBuildings(), buildings);
}

// Members keep the order of the mission, without the grouping that Training uses. A null member is
// reported and passed over, and the ones after it are still placed. What the catalogue refuses
// appears neither in the placements nor in the counts.
TEST_F(EnemyBasePlanTest, CampaignPlacesTheMissionInMemberOrderAndSkipsWhatCannotBeShown) {
    VillageData mission("Fixture");
    mission.index = 4;
    mission.members = VillageData::Members{
        MakeBuilding(BuildingType::TownHall, 1, {-1, -1}),
        MakeBuilding(BuildingType::Wall, 2, {-1, -2}),
        MakeBuilding(BuildingType::Treasury, 1, {0, -1}),  // no template: absent, no power
        nullptr,
        MakeRandom({UnitType::Pirate, UnitType::Sailor, UnitType::Militia}, 1, {2, 0}),
        MakeSquad(UnitType::Skeleton, 0, {0, 0}),
        MakeProp(PropType::StoneBig, {-3, 2}),
        MakeProp(PropType::Troll, {2, 2}),  // no model: absent
        MakeBuilding(BuildingType::Temple, 0, {1, 1}),
    };
    EnemyBasePlan::Catalogue catalogue = Everything();
    catalogue.hasBuilding = [](BuildingType type, int) { return type != BuildingType::Treasury; };
    catalogue.hasProp = [](PropType type) { return type != PropType::Troll; };

    // Leaving out the squads keeps walls and props, so the expected lists differ only in the two
    // squad entries.
    for (bool onlyBuildings : {false, true}) {
        log.lines.clear();
        EnemyBasePlan::Settings settings = Settings();
        settings.generateOnlyBuildings = onlyBuildings;
        EnemyBasePlan plan = Plan(settings, catalogue);
        // Index 1 of the three types is Sailor. Drawing even when the squad is not placed keeps
        // later draws the same under both settings.
        random->Int(1, 0, 3);  // the random squad draws its type either way
        plan.Build(GameType::Campaign, 0, {}, &mission, mission.index);
        ExpectScriptUsed();
        std::vector<std::string> expected{"TownHall.1@-5,-5/0", "Wall.2@-2.5,-5/90"};
        if (!onlyBuildings) expected.insert(expected.end(), {"Sailor.1@10,0/0", "Skeleton.0@0,0/0"});
        expected.insert(expected.end(), {"StoneBig.0@-15,10/0", "Temple.0@5,5/0"});
        EXPECT_EQ(Describe(plan), expected) << onlyBuildings;
        const std::vector<std::pair<BuildingType, int>> buildings{
            {BuildingType::TownHall, 1}, {BuildingType::Wall, 2}, {BuildingType::Temple, 0}};
        EXPECT_EQ(plan.createdBuildings(), buildings);
        EXPECT_EQ(plan.PropsCount(), 1);
        // The single error belongs to the null member; the refused Treasury and Troll are not
        // reported as errors.
        EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"Unknown member"}));
    }
}

// Finish has to cope with a plan that never received a placement, and gives it power 0.
TEST_F(EnemyBasePlanTest, AMissingMissionLeavesTheIslandEmpty) {
    EnemyBasePlan plan = Plan();
    plan.Build(GameType::Campaign, 0, {}, nullptr, 99);
    plan.Finish();
    EXPECT_TRUE(plan.Placements().empty());
    EXPECT_EQ(plan.Power(), 0);
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"[EnemyBaseGenerator] There is no campaign mission 99; the island stays empty"}));
}

TEST_F(EnemyBasePlanTest, InvalidBuildsNothingAndReportsAnEmptyArmy) {
    // 17 is not a listed game type and must end like Invalid. The town hall passed in below shows
    // that the village members are ignored.
    for (GameType type : {GameType::Invalid, static_cast<GameType>(17)}) {
        EnemyBasePlan plan = Plan();
        plan.Build(type, 3, {MakeBuilding(BuildingType::TownHall, 0, {0, 0})}, nullptr, 0);
        plan.Finish();
        EXPECT_TRUE(plan.Placements().empty());
        EXPECT_EQ(plan.Power(), 0);
        // Earth with a bonus of 0 is the answer for an army without squads.
        EXPECT_EQ(plan.Element(), UnitElement::Earth);
        EXPECT_EQ(plan.Bonus(), 0.0f);
        EXPECT_EQ(random->Drawn(), 0);
        EXPECT_EQ(plan.Summary(),
                  "buildings 0, walls 0, squads 0, units 0, props 0, power 0, element Earth, layout cbf29ce484222325");
    }
}

// The most common element among the squads becomes the island's element, and its number of squads
// sets the bonus: two Water squads give 0.1.
TEST_F(EnemyBasePlanTest, FinishGivesTheIslandPowerAndTheArmysElement) {
    // Two Water squads (Sailor, Buccaneer) and one Earth (Militia): Water with the bonus of 2.
    const EnemyBasePlan::Members village{MakeBuilding(BuildingType::TownHall, 1, {0, 0}),
                                         MakeSquad(UnitType::Sailor, 0, {1, 1}),
                                         MakeSquad(UnitType::Buccaneer, 0, {1, 2}),
                                         MakeSquad(UnitType::Militia, 0, {2, 2})};
    EnemyBasePlan plan = Plan();
    plan.Build(GameType::Training, 0, village, nullptr, 0);
    plan.Finish();
    EXPECT_EQ(plan.Element(), UnitElement::Water);
    EXPECT_FLOAT_EQ(plan.Bonus(), 0.1f);
    // Sailor 4.88, Buccaneer 4.01 and Militia 4.95 raw, x 1.1, plus 2 for the town hall.
    EXPECT_EQ(plan.Power(), 17);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the layout hash open.
    EXPECT_EQ(plan.Summary().rfind("buildings 1 (TownHall 1), walls 0, squads 3 (Sailor 1, Buccaneer 1, Militia 1), "
                                   "units 11, props 0, power 17, element Water, layout ",
                                   0),
              0u)
        << plan.Summary();
}

TEST_F(EnemyBasePlanTest, AUsualBaseAtLevelZeroHasFiveWallsAndAtLeastFourSquads) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        random->Then(seed);
        EnemyBasePlan plan = Plan();
        plan.Build(GameType::Usual, 0, {}, nullptr, 0);
        int walls = 0;
        for (const auto& b : plan.createdBuildings()) walls += b.first == BuildingType::Wall;
        // Level 0 times any factor is 0, so the target is the minimum of 5 whatever the seed.
        EXPECT_EQ(walls, 5) << seed;
        EXPECT_GE(plan.createdSquads().size(), 4u) << seed;
        // Buildings reach at most one level above the town hall, and at player level 0 the wall
        // level stays 0.
        for (const auto& b : plan.createdBuildings()) EXPECT_LE(b.second, 1) << seed;
    }
}

TEST_F(EnemyBasePlanTest, TheSameSeedGivesTheSameLayoutForEveryGameTypeAndOtherSeedsOthers) {
    VillageData mission("Seeded");
    mission.members = VillageData::Members{MakeBuilding(BuildingType::TownHall, 1, {-1, -1}),
                                           MakeRandom({UnitType::Pirate, UnitType::Sailor, UnitType::Militia}, 1, {2, 0}),
                                           MakeRandom({UnitType::Skeleton, UnitType::Buccaneer}, 2, {-2, 1})};
    const EnemyBasePlan::Members village{MakeBuilding(BuildingType::TownHall, 3, {-1, -1}),
                                         MakeSquad(UnitType::Sailor, 1, {1, 1})};
    EnemyBasePlan::Settings settings = Settings(6, 4, 5);
    settings.countSquadSpawnTutorial = 3;
    settings.unitsToSpawn = {UnitType::Militia};
    // Restarts the seeded stream before a build, so a result depends on its game type and seed and
    // not on the builds before it.
    auto layout = [&](GameType type, std::uint64_t seed) {
        random->Then(seed);
        // Settings, village and mission are filled for all game types at once, so one helper can
        // run any of them.
        EnemyBasePlan plan = Plan(settings);
        plan.Build(type, 3, village, &mission, 0);
        return plan.LayoutHash();
    };
    // Both sides build a fresh plan, so state carried from one build to the next would show up as
    // a difference.
    for (GameType type : EnumValues<GameType>()) EXPECT_EQ(layout(type, 7), layout(type, 7)) << EnumName(type);

    std::set<std::uint64_t> seen;
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 99u, 12345u}) seen.insert(layout(GameType::Usual, seed));
    // Six seeds and six hashes: no two layouts coincide, which would happen if the usual rules
    // ignored the random source.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
