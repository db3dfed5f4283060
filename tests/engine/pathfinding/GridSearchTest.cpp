// Path searches on drawn maps: costs, impossible cases, penalties and determinism.
#include <gtest/gtest.h>

#include "engine/pathfinding/PathUtilities.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/pathfinding/AsciiGrid.h"

using namespace engine;
using atoll_test::At;
using atoll_test::DrawGraph;

namespace {

// Runs searches on small maps drawn as text and checks cost, node sequence, end points, failure
// state and the number of nodes opened. Most tests draw a graph into the shared PathfindingSystem,
// call Search, which fills a Path at once instead of queueing it, and read the results from the
// returned object; the others call the system directly. The graph has to be drawn first, since the
// search works on whatever graphs the system holds at that moment. Costs are whole numbers, 1000
// for a straight step and 1414 for a diagonal, so they can be compared exactly.
class GridSearchTest : public atoll_test::RuntimeFixture {
protected:
    PathfindingSystem& system() { return PathfindingSystem::Instance(); }
    // The defaults let all 32 tags through and charge nothing for them, so a plain call measures
    // distance alone.
    Path Search(Vector3 from, Vector3 to, std::uint32_t tags = ~0u, std::array<int, 32> penalties = {}) {
        Path p;
        p.startPoint = from;
        p.endPoint = to;
        p.traversableTags = tags;
        p.tagPenalties = penalties;
        system().SearchNow(p);
        return p;
    }
};

struct MapCase {
    const char* name;
    std::vector<std::string> rows;
    int fx, fz, tx, tz;
    // Bit n admits nodes of tag n: ~(1u << 3) bars only the cells drawn as '3'.
    std::uint32_t tags;
    long long cost;  // -1: no path
};

}  // namespace

TEST_F(GridSearchTest, CostsAndImpossibleCasesOnDrawnMaps) {
    // In the gap case the route runs from (0, 0) to (0, 4) through (4, 2). A diagonal into the gap
    // would cut the wall's corner, so the gap is entered from (4, 1) and left to (4, 3), 2000 in
    // all. Each side then needs one diagonal and three straight steps, 1414 + 3000 = 4414.
    const std::vector<MapCase> cases = {
        {"open diagonal", {".....", ".....", ".....", ".....", "....."}, 0, 0, 4, 4, ~0u, 4 * 1414},
        {"open straight", {".....", ".....", "....."}, 0, 1, 4, 1, ~0u, 4000},
        {"round a wall through its gap", {".....", ".....", "####.", ".....", "....."}, 0, 0, 0, 4, ~0u, 4414 + 2000 + 4414},
        {"closed wall", {".....", "#####", "....."}, 0, 0, 0, 2, ~0u, -1},
        {"gap without ground", {".....", "_____", "....."}, 0, 0, 0, 2, ~0u, -1},
        {"no corner cutting", {".#", "#."}, 0, 0, 1, 1, ~0u, -1},
        {"diagonal needs both sides", {"..", "#."}, 0, 0, 1, 1, ~0u, 2000},
        {"tag excluded by the mask", {".....", "33333", "....."}, 0, 0, 0, 2, ~(1u << 3), -1},
        {"tag allowed by the mask", {".....", "33333", "....."}, 0, 0, 0, 2, ~0u, 2000},
        {"start equals end", {"..."}, 1, 0, 1, 0, ~0u, 0},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's map, so that its nodes cannot take part in this search.
        system().ClearGraphs();
        GridGraph& g = DrawGraph(system(), c.rows);
        Path p = Search(At(c.fx, c.fz), At(c.tx, c.tz), c.tags);
        const GraphNode* a = g.GetNode(c.fx, c.fz);
        const GraphNode* b = g.GetNode(c.tx, c.tz);
        // The reachability test must agree with the search for the same mask. A cost of 0 counts
        // as possible, because a start that equals its end needs no step.
        EXPECT_EQ(PathUtilities::IsPathPossible({const_cast<GraphNode*>(a), const_cast<GraphNode*>(b)}, c.tags), c.cost >= 0);
        if (c.cost < 0) {
            EXPECT_TRUE(p.error());
            EXPECT_TRUE(p.path.empty());
            EXPECT_TRUE(p.vectorPath.empty());
            EXPECT_EQ(p.searchedNodes, 0) << "the area test answers without searching";
            continue;
        }
        // Has to stop the test on failure: front() and back() below are undefined on an empty
        // path.
        ASSERT_EQ(p.CompleteState(), PathCompleteState::Complete) << p.errorLog;
        EXPECT_EQ(static_cast<long long>(p.cost), c.cost);
        EXPECT_EQ(p.path.front(), a);
        EXPECT_EQ(p.path.back(), b);
        // Consecutive nodes are neighbours and no step cuts a corner.
        for (std::size_t i = 1; i < p.path.size(); ++i) {
            const int dx = p.path[i]->XCoordinateInGrid() - p.path[i - 1]->XCoordinateInGrid();
            const int dz = p.path[i]->ZCoordinateInGrid() - p.path[i - 1]->ZCoordinateInGrid();
            ASSERT_LE(std::max(std::abs(dx), std::abs(dz)), 1);
            if (dx != 0 && dz != 0) {
                // A diagonal passes between two cells that touch both of its ends, (x + dx, z) and
                // (x, z + dz). Both must be walkable, not just one.
                EXPECT_TRUE(g.GetNode(p.path[i - 1]->XCoordinateInGrid() + dx, p.path[i - 1]->ZCoordinateInGrid())->Walkable());
                EXPECT_TRUE(g.GetNode(p.path[i - 1]->XCoordinateInGrid(), p.path[i - 1]->ZCoordinateInGrid() + dz)->Walkable());
            }
        }
    }
}

TEST_F(GridSearchTest, VectorPathStartsAndEndsAtTheRequestedPointsClampedToTheirNodes) {
    DrawGraph(system(), {".....", ".....", "....."});
    Path p = Search({0.2f, 0.0f, 0.7f}, {9.0f, 0.0f, 2.4f});  // the end lies beyond the grid
    ASSERT_FALSE(p.error());
    EXPECT_EQ(p.vectorPath.front(), Vector3(0.2f, 0.0f, 0.7f));
    // Cells are one unit wide, so node (4, 2) spans x from 4 to 5 and z from 2 to 3. The requested
    // x of 9.0 is pulled back to 5.0, while z = 2.4 already lies inside and stays.
    EXPECT_EQ(p.vectorPath.back(), Vector3(5.0f, 0.0f, 2.4f));
    // One point per node: the requested points take the place of the end nodes' points and are not
    // added to them.
    EXPECT_EQ(p.vectorPath.size(), p.path.size());
    EXPECT_EQ(p.path.back(), system().graph(0)->GetNode(4, 2));
}

TEST_F(GridSearchTest, TagPenaltySteersThePathAroundATaggedPatch) {
    // The straight line crosses tag 2; going round it costs 2 extra straight steps and 2 diagonals.
    DrawGraph(system(), {
                            ".......",
                            ".......",
                            "..222..",
                            "..222..",
                            "..222..",
                            ".......",
                            ".......",
                        });
    // The braces zero all 32 entries; without them the values would be indeterminate.
    std::array<int, 32> penalties{};
    Path cheap = Search(At(3, 0), At(3, 6), ~0u, penalties);
    ASSERT_FALSE(cheap.error());
    EXPECT_EQ(cheap.cost, 6000u);
    penalties[2] = 200000;
    Path steered = Search(At(3, 0), At(3, 6), ~0u, penalties);
    ASSERT_FALSE(steered.error());
    for (const GraphNode* n : steered.path) EXPECT_NE(n->Tag(), 2u);
    // Crossing the patch would cost 6000 + 600000, so a total below 600000 confirms that the
    // penalties were avoided and not merely paid.
    EXPECT_LT(steered.cost, 3u * 200000u);
    // A penalty too small to pay for the detour leaves the path straight through.
    penalties[2] = 100;
    Path through = Search(At(3, 0), At(3, 6), ~0u, penalties);
    // Each of the three tagged nodes entered adds 100, giving 6300. Four diagonals and two
    // straight steps round the side would cost 7656.
    EXPECT_EQ(through.cost, 6000u + 3 * 100u);
}

TEST_F(GridSearchTest, PartialPathsEndAtTheReachableNodeNearestTheEnd) {
    DrawGraph(system(), {".....", ".....", "#####", "....."});
    Path p;
    p.startPoint = At(0, 0);
    p.endPoint = At(2, 3);
    // The wall in row 2 is closed, so a request without this flag would fail like the closed wall
    // case above. With it the path stops at (2, 1), straight across the wall from the end.
    p.calculatePartial = true;
    system().SearchNow(p);
    EXPECT_EQ(p.CompleteState(), PathCompleteState::Partial);
    EXPECT_EQ(p.path.back(), system().graph(0)->GetNode(2, 1));
}

TEST_F(GridSearchTest, SameRequestsGiveTheSamePathsEveryRun) {
    // Open ground full of equal-cost routes: ties must break the same way each time.
    auto run = [&] {
        // The second run rebuilds the graph from nothing, so equal results cannot come from state
        // kept in the old one.
        system().ClearGraphs();
        std::vector<std::string> rows(24, std::string(24, '.'));
        // Walls of four cells alternate from one wall row to the next: row 3 blocks x = 0-3, 8-11
        // and 16-19, row 7 blocks 4-7, 12-15 and 20-23.
        for (int z = 3; z < 20; z += 4)
            for (int x = (z % 8 == 3) ? 0 : 4; x < 24; x += 8)
                for (int k = 0; k < 4; ++k) rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x + k)] = '#';
        GridGraph& g = DrawGraph(system(), rows);
        std::vector<int> trace;
        for (int i = 0; i < 40; ++i) {
            // Plain arithmetic gives both runs the same 40 requests; i = 1 asks for (7, 5) to (14,
            // 14).
            Path p = Search(At((i * 7) % 24, (i * 5) % 24), At((i * 11 + 3) % 24, (i * 13 + 1) % 24));
            // Indices and not pointers, because the nodes of the second run belong to a newly
            // drawn graph.
            for (const GraphNode* n : p.path) trace.push_back(n->NodeIndex());
            // Marks the end of a path, so that a node moving from one path to the next still
            // changes the trace.
            trace.push_back(-1);
        }
        (void)g;
        return trace;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(GridSearchTest, HeavyPenaltiesDoNotFloodTheGridBehindAWall) {
    // A tagged block ringed by a thin tagged wall in the middle of an open 48×48 grid. Without
    // knowing that every way in pays the wall and the block, a search would open nearly every
    // node before the expensive way in; it must stay near the straight line instead.
    std::vector<std::string> rows(48, std::string(48, '.'));
    for (int z = 18; z <= 30; ++z)
        for (int x = 18; x <= 30; ++x) {
            // The ring is the one-cell outline of a 13×13 square and the block is 5×5. Three free
            // cells lie between them, so no cell is both.
            const bool ring = z == 18 || z == 30 || x == 18 || x == 30;
            const bool block = z >= 22 && z <= 26 && x >= 22 && x <= 26;
            if (ring) rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = '3';
            if (block) rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = '2';
        }
    DrawGraph(system(), rows);
    std::array<int, 32> penalties{};
    penalties[2] = 200000;
    penalties[3] = 150000;
    const struct {
        const char* name;
        int fx, fz;
    } starts[] = {{"west", 2, 24}, {"south-west corner", 1, 1}, {"north", 24, 46}, {"inside the ring", 20, 20}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        Path p = Search(At(s.fx, s.fz), At(24, 24), ~0u, penalties);
        ASSERT_FALSE(p.error());
        // The block's centre lies 3 nodes deep, so the way in pays it 3 times; outside the ring
        // the wall is paid once more.
        const bool outside = std::string(s.name) != "inside the ring";
        EXPECT_GE(p.cost, 3u * 200000u + (outside ? 150000u : 0u));
        // The 40000 is room for the steps themselves. From (1, 1) the way is 23 diagonals, 32522,
        // and 782522 in total stays under 790000.
        EXPECT_LT(p.cost, 3u * 200000u + (outside ? 150000u : 0u) + 40000u);
        // An eighth of the 2304 nodes, so at most 287 may be opened.
        EXPECT_LT(p.searchedNodes, 48 * 48 / 8) << "the search flooded the grid";
    }
}

TEST_F(GridSearchTest, CheckPathTellsWhatASearchWouldMeetWithoutSearching) {
    DrawGraph(system(), {
                            "....#....",
                            "....#....",
                            "....#....",
                            "....#....",
                            "_____....",
                        });
    using R = PathfindingSystem::Reachability;
    // Column 4 is closed in all five rows, by '#' in the first four and '_' in the last, which
    // cuts the left side off from the right. The mask 1u << 5 admits only tag 5, which the map
    // does not contain.
    const struct {
        const char* name;
        Vector3 from, to;
        std::uint32_t tags;
        R expected;
    } cases[] = {
        {"same side", At(0, 0), At(3, 3), ~0u, R::Possible},
        {"across the wall", At(0, 0), At(8, 0), ~0u, R::Unreachable},
        {"no node passes the tags", At(0, 0), At(1, 1), 1u << 5, R::NoNode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Path p;
        p.startPoint = c.from;
        p.endPoint = c.to;
        p.traversableTags = c.tags;
        const std::uint64_t before = system().searchesRun();
        EXPECT_EQ(system().CheckPath(p), c.expected);
        EXPECT_EQ(system().searchesRun(), before);
        // The search works on a copy, so it starts from the same request that CheckPath was given.
        Path searched = p;
        system().SearchNow(searched);
        EXPECT_EQ(searched.error(), c.expected != R::Possible);
        // The counter may rise only for the possible request; the other two must be refused before
        // a search starts.
        EXPECT_EQ(system().searchesRun(), before + (c.expected == R::Possible ? 1u : 0u));
    }
}

TEST_F(GridSearchTest, QueuedWorkItemsAreCountedUntilTheyRun) {
    DrawGraph(system(), {"...."});
    EXPECT_FALSE(system().IsAnyWorkItemQueued());
    system().AddWorkItem([] {});
    system().AddWorkItem([] {});
    EXPECT_TRUE(system().IsAnyWorkItemQueued());
    // A single flush has to run both queued items, or the flag would still be set.
    system().FlushWorkItems();
    EXPECT_FALSE(system().IsAnyWorkItemQueued());
    system().AddWorkItem([] {});
    Frames(1);  // applied in the frame's early update
    EXPECT_FALSE(system().IsAnyWorkItemQueued());
}
