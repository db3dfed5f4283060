// The cell path finder: occupancy records, the budgeted search and its node store, and the
// mover that walks it at every physics step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/cells/AIDestinationSetter.h"
#include "battle/cells/CellMap.h"
#include "battle/cells/Pathfind.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestSupport.h"

namespace {

using Kelmora::Cell;
using engine::GameObject;
using engine::Vector3;

// Shared by the map, path finder and mover tests. The map and path finder suites are plain aliases
// of it, so a change here reaches all three.
class CellFixture : public ::testing::Test {
protected:
    void SetUp() override { runtime = atoll_test::BootEmptyRuntime(dir.path()); }

    // Places the object in the scene only. A map knows nothing of it until SetUnit is called or a
    // mover records itself.
    GameObject& UnitAt(float x, float z) {
        GameObject& g = GameObject::Create("Unit");
        g.transform().SetPosition(Vector3(x, 0, z));
        return g;
    }
    // Turns path points back into cells for comparison. The path must hold a value, as it is
    // dereferenced unchecked.
    static std::vector<Cell> Cells(const std::optional<std::vector<Vector3>>& path) {
        std::vector<Cell> cells;
        for (const Vector3& p : *path) cells.push_back(VectorExtensions::ToTuple(p));
        return cells;
    }

    // Declared before the runtime so that it is destroyed after it, and the folder outlives the
    // runtime using it.
    atoll_test::TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;
};

using MapTest = CellFixture;

// Follows two records that may disagree: the unit a cell holds, and the cell a unit last took.
// Both units claim (3, 4), the cell stays with a, yet b still reports (3, 4) as its place.
TEST_F(MapTest, ACellKeepsItsFirstUnitAndAUnitItsLastCell) {
    Kelmora::Map map;
    GameObject& a = UnitAt(0, 0);
    GameObject& b = UnitAt(0, 0);
    // The answer for an unplaced unit is the same as for one standing in (0, 0), so GetPos alone
    // cannot tell whether a unit is on the map.
    EXPECT_EQ(map.GetPos(a), (Cell{0, 0}));  // never placed
    EXPECT_EQ(map.GetUnit(Cell{3, 4}), nullptr);

    map.SetUnit(a, {3, 4});
    map.SetUnit(b, {3, 4});
    EXPECT_EQ(map.GetUnit(Cell{3, 4}), &a);
    EXPECT_EQ(map.GetPos(b), (Cell{3, 4}));

    // b leaving the cell a holds does not free it.
    map.SetUnit(b, {5, 5});
    EXPECT_EQ(map.GetUnit(Cell{3, 4}), &a);
    // Lookup by position rounds to the nearest cell: (5.2, 4.6) becomes (5, 5).
    EXPECT_EQ(map.GetUnit(Vector3(5.2f, 0, 4.6f)), &b);

    map.SetUnit(a, {6, 6});
    // Only the holder's leaving frees the cell, and b's old claim to it does not come back, as b
    // has since moved.
    EXPECT_EQ(map.GetUnit(Cell{3, 4}), nullptr);
    map.RemoveUnit(b);
    EXPECT_EQ(map.GetUnit(Cell{5, 5}), nullptr);
    EXPECT_EQ(map.GetPos(b), (Cell{0, 0}));
    EXPECT_EQ(map.UnitCount(), 1u);
    EXPECT_EQ(map.Visualize().size(), 4u);
}

TEST_F(MapTest, PlacingByPositionRoundsHalvesToEven) {
    Kelmora::Map map;
    GameObject& u = UnitAt(2.5f, -1.5f);
    map.SetUnit(u);
    // Rounding halves away from zero would give 3 for x, so 2.5 is the coordinate that tells the
    // two rules apart.
    EXPECT_EQ(map.GetPos(u), (Cell{2, -2}));
}

using PathfindTest = CellFixture;

TEST_F(PathfindTest, FindsTheCellsOfTheRoute) {
    // An expected route leaves out the start and includes the end. An empty route means already
    // there, while no value means no route was found.
    struct Case {
        std::string name;
        Cell start, end;
        std::vector<Cell> blocked;
        std::optional<std::vector<Cell>> expected;
    };
    // The detour case also shows that diagonal steps past an occupied cell are allowed. The budget
    // case has nothing in the way, so a missing route does not prove that the goal is walled off.
    const std::vector<Case> cases = {
        {"straight", {0, 0}, {2, 0}, {}, std::vector<Cell>{{1, 0}, {2, 0}}},
        {"same cell", {4, 4}, {4, 4}, {}, std::vector<Cell>{}},
        // (1, 1) and (1, -1) tie; (1, -1) was opened first, so it is taken.
        {"tie goes to the first opened", {0, 0}, {2, 0}, {{1, 0}}, std::vector<Cell>{{1, -1}, {2, 0}}},
        {"occupied end", {0, 0}, {2, 0}, {{2, 0}}, std::nullopt},
        {"out of budget", {0, 0}, {40, 0}, {}, std::nullopt},
        // A closed ring: the open set runs dry before the budget does.
        {"walled in", {0, 0}, {5, 0}, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        Kelmora::Map map;
        // The cell is given outright, so it does not matter that each blocker stands at the origin
        // in the scene.
        for (const Cell& b : c.blocked) map.SetUnit(UnitAt(0, 0), b);
        Kelmora::Pathfind find(map);
        const auto path = find.FindPath(c.start, c.end);
        ASSERT_EQ(path.has_value(), c.expected.has_value()) << c.name;
        if (path) {
            EXPECT_EQ(Cells(path), *c.expected) << c.name;
        }
    }
}

TEST_F(PathfindTest, PointsLieOnTheGround) {
    Kelmora::Map map;
    Kelmora::Pathfind find(map);
    const auto path = find.FindPath({0, 0}, {2, 0});
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, (std::vector<Vector3>{Vector3(1, 0, 0), Vector3(2, 0, 0)}));
}

TEST_F(PathfindTest, ARouteNeverCrossesAnOccupiedCell) {
    Kelmora::Map map;
    const std::vector<Cell> wall = {{2, -1}, {2, 0}, {2, 1}};
    for (const Cell& c : wall) map.SetUnit(UnitAt(0, 0), c);
    Kelmora::Pathfind find(map);
    const auto path = find.FindPath({0, 0}, {4, 0});
    ASSERT_TRUE(path);
    // Checks the rule and not one exact route, so either way round the wall passes.
    for (const Cell& c : Cells(path)) EXPECT_FALSE(map.Holds(c)) << c.first << "," << c.second;
    EXPECT_EQ(Cells(path).back(), (Cell{4, 0}));
}

TEST_F(PathfindTest, ACellAUnitLeftIsFreeAgainForTheNextSearch) {
    Kelmora::Map map;
    GameObject& blocker = UnitAt(0, 0);
    map.SetUnit(blocker, {1, 0});
    Kelmora::Pathfind find(map);
    EXPECT_EQ(Cells(find.FindPath({0, 0}, {2, 0})), (std::vector<Cell>{{1, -1}, {2, 0}}));
    // The node count after the first search, used below to show that the second did not empty the
    // store.
    const std::size_t kept = find.grid.Count();

    map.RemoveUnit(blocker);
    // Same end, few nodes: the store is reset, not cleared, and reads the map anew.
    EXPECT_EQ(Cells(find.FindPath({0, 0}, {2, 0})), (std::vector<Cell>{{1, 0}, {2, 0}}));
    EXPECT_GE(find.grid.Count(), kept);
    // The kept node of (1, 0) must not carry over a cost from the time the cell was taken.
    EXPECT_EQ(find.grid[Cell(1, 0)].cCost, 0);

    // And the other way round: a cell taken after a search is seen by the next one.
    map.SetUnit(blocker, {2, 0});
    // The end has been searched for before, but it is now occupied, so the search must fail in
    // spite of the kept nodes.
    EXPECT_FALSE(find.FindPath({0, 0}, {2, 0}));
}

TEST_F(PathfindTest, TheNodeStoreIsKeptForAKnownEndAndClearedOtherwise) {
    Kelmora::Map map;
    Kelmora::Pathfind find(map);
    ASSERT_TRUE(find.FindPath({0, 0}, {2, 0}));
    // This cell touches the first start, (0, 0), but not the later starts. Finding it after
    // another search therefore shows that the store was kept, and missing it shows a clear.
    ASSERT_TRUE(find.grid.HasNode(Cell{-1, -1}));

    // A known end keeps the nodes of the last search.
    ASSERT_TRUE(find.FindPath({1, 0}, {2, 0}));
    EXPECT_TRUE(find.grid.HasNode(Cell{-1, -1}));

    // A new end starts over.
    ASSERT_TRUE(find.FindPath({10, 10}, {12, 10}));
    EXPECT_FALSE(find.grid.HasNode(Cell{-1, -1}));

    // A full store starts over even for a known end.
    EXPECT_FALSE(find.FindPath({0, 0}, {40, 0}));
    EXPECT_FALSE(find.FindPath({0, 10}, {40, 0}));  // a known end: the nodes pile up
    // Sets up the last step: the store must have reached its cap, or a clear would prove nothing.
    EXPECT_GE(find.grid.Count(), Kelmora::Pathfind::NodeCap);
    // The end must still have a node, so that the clear which follows comes from the cap and not
    // from an unknown end.
    ASSERT_TRUE(find.grid.HasNode(Cell{40, 0}));
    ASSERT_TRUE(find.FindPath({39, 0}, {40, 0}));
    EXPECT_LT(find.grid.Count(), Kelmora::Pathfind::NodeCap);
}

TEST_F(PathfindTest, NeighboursComeInTheFixedOrder) {
    Kelmora::Map map;
    Kelmora::Pathfind find(map);
    const auto list = find.GetNeighbourList(find.grid[Cell{5, 5}]);
    // The order decides ties, since the first cell opened wins. Reordering Near would change
    // routes such as the detour through (1, -1) instead of (1, 1).
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->position, VectorExtensions::Add({5, 5}, Kelmora::Pathfind::Near[i])) << i;
}

class AIDestinationSetterTest : public CellFixture {
protected:
    Kelmora::AIDestinationSetter& Mover(float x, float z, engine::Transform* target) {
        GameObject& g = UnitAt(x, z);
        // The parameter starts at -1, a value that tells a mover which never wrote its speed from
        // one that reported 0 for standing still.
        auto& animator = g.AddComponent<engine::Animator>(
            engine::AnimatorControllerBuilder("Mover").Float("NormalizedSpeed", -1).State("Idle", 1.0f).Build());
        static_cast<void>(animator);
        auto& mover = g.AddComponent<Kelmora::AIDestinationSetter>();
        // Set after the component is added but before the first frame starts it. It may be null.
        mover.target = target;
        return mover;
    }
    static float Speed(const Kelmora::AIDestinationSetter& m) {
        return m.gameObject().GetComponent<engine::Animator>()->GetFloat("NormalizedSpeed");
    }
    // One frame of exactly one physics step.
    void Step() { runtime->Step(0.02f); }
    // The first frame starts the movers and their step list; they walk from the next one.
    void Started() { Step(); }
};

TEST_F(AIDestinationSetterTest, StepsTowardTheFirstCellAndRecordsItself) {
    // The goal is a bare object and never enters the map, so its cell counts as free and can be
    // walked into.
    GameObject& goal = UnitAt(3, 0);
    auto& mover = Mover(0, 0, &goal.transform());
    Started();
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0));
    Step();
    // Two units a second over one step of 0.02 s gives 0.04. That still rounds to cell 0, so the
    // mover is recorded in (0, 0).
    EXPECT_NEAR(mover.transform().position().x, 2.0f * 0.02f, 1e-5f);
    EXPECT_EQ(mover.SharedMap()->GetUnit(Cell{0, 0}), &mover.gameObject());
    EXPECT_FLOAT_EQ(Speed(mover), 2.0f);

    // 150 steps are 3 s, enough for 6 units at this speed, twice the distance to the goal. The
    // rest of the time shows that it stays there.
    for (int i = 0; i < 150; ++i) Step();
    // It stops once it stands in the goal's cell.
    EXPECT_EQ(VectorExtensions::ToTuple(mover.transform().position()), (Cell{3, 0}));
    EXPECT_EQ(mover.SharedMap()->GetPos(mover.gameObject()), (Cell{3, 0}));
    // Walking on must free the cells left behind, or movers would block each other with old
    // records.
    EXPECT_EQ(mover.SharedMap()->GetUnit(Cell{0, 0}), nullptr);
}

TEST_F(AIDestinationSetterTest, WithoutATargetItReportsStandingStill) {
    auto& mover = Mover(0, 0, nullptr);
    Started();
    Step();
    EXPECT_FLOAT_EQ(Speed(mover), 0.0f);
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0));
}

TEST_F(AIDestinationSetterTest, AnUnreachableGoalLeavesItWhereItIs) {
    GameObject& goal = UnitAt(3, 0);
    auto& blocker = Mover(0, 0, nullptr);
    // Both movers share the scene's map, so this record closes the goal's cell to the second one.
    // The blocker has no target and must leave the record alone: if it recorded itself at (0, 0),
    // the goal would be free again.
    blocker.SharedMap()->SetUnit(blocker.gameObject(), {3, 0});
    auto& mover = Mover(0, 0, &goal.transform());
    Started();
    Step();
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Speed(mover), -1.0f);  // untouched
}

TEST_F(AIDestinationSetterTest, AMoverLeavesTheMapWhenDisabledOrDestroyed) {
    GameObject& goal = UnitAt(3, 0);
    auto& a = Mover(0, 0, &goal.transform());
    auto& b = Mover(0, 5, &goal.transform());
    Started();
    Step();
    // Keeps the map at hand, so that it can still be read after the mover b is gone.
    auto map = a.SharedMap();
    ASSERT_EQ(map, b.SharedMap());
    ASSERT_EQ(map->UnitCount(), 2u);

    a.SetEnabled(false);
    EXPECT_EQ(map->UnitCount(), 1u);
    // Destroys at once, so the count can be checked without running another frame, in which the
    // movers would step again.
    engine::DestroyImmediate(b.gameObject());
    EXPECT_EQ(map->UnitCount(), 0u);
}

TEST_F(AIDestinationSetterTest, EachSceneHasAMapOfItsOwn) {
    GameObject& goal = UnitAt(3, 0);
    auto& first = Mover(0, 0, &goal.transform());
    Step();
    // A weak pointer, because a shared one held by the test would itself keep the old map alive.
    // The reference to the first mover must not be used after the load.
    std::weak_ptr<Kelmora::Map> old = first.SharedMap();

    engine::SceneManager::LoadScene("Empty");
    Step();
    EXPECT_TRUE(old.expired());
    auto& next = Mover(0, 0, nullptr);
    // Read before any step, so the new mover has not recorded itself and a count above 0 could
    // only come from the old scene.
    EXPECT_EQ(next.SharedMap()->UnitCount(), 0u);
}

}  // namespace
