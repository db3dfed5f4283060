// Scans, erosion bands, nearest-node constraints, graph updates and connected areas.
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Random.h"
#include "engine/pathfinding/PathUtilities.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/pathfinding/AsciiGrid.h"

using namespace engine;
using atoll_test::At;
using atoll_test::DrawGraph;

namespace {

class GridGraphTest : public atoll_test::RuntimeFixture {
protected:
    PathfindingSystem& system() { return PathfindingSystem::Instance(); }
    // Prints one row as text, one character per node: # for unwalkable, 0 to 9 for those tags and
    // letters from there on, so tag 10 is a and tag 11 is b.
    static std::string Tags(const GridGraph& g, int z) {
        std::string s;
        for (int x = 0; x < g.width(); ++x) {
            const GraphNode* n = g.GetNode(x, z);
            s += n->Walkable() ? static_cast<char>(n->Tag() < 10 ? '0' + n->Tag() : 'a' + n->Tag() - 10) : '#';
        }
        return s;
    }
};

// Areas by plain breadth-first search over 4 neighbours, for comparison.
std::vector<int> FloodAreas(const GridGraph& g, std::uint32_t mask) {
    // 0 means in no area. Nodes are stored row by row, so the index is z * width + x.
    std::vector<int> label(g.nodes().size(), 0);
    int next = 0;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // A node takes part if it is walkable and the bit of its tag is set in the mask.
        auto ok = [&](std::size_t k) { return g.nodes()[k].Walkable() && ((mask >> g.nodes()[k].Tag()) & 1u); };
        if (label[i] || !ok(i)) continue;
        // Labels start at 1, which keeps 0 free for nodes left out.
        label[i] = ++next;
        std::deque<std::size_t> q{i};
        while (!q.empty()) {
            const std::size_t c = q.front();
            q.pop_front();
            // Undoes the index: at width 40, index 85 is x = 5, z = 2.
            const int x = static_cast<int>(c) % g.width(), z = static_cast<int>(c) / g.width();
            const int nx[4] = {x - 1, x + 1, x, x}, nz[4] = {z, z, z - 1, z + 1};
            for (int k = 0; k < 4; ++k) {
                // The bounds are tested on x and z, not on the index. At x = 0 the left
                // neighbour's index would be the last node of the row below in z, which is no
                // neighbour at all.
                if (nx[k] < 0 || nz[k] < 0 || nx[k] >= g.width() || nz[k] >= g.depth()) continue;
                const auto j = static_cast<std::size_t>(nz[k] * g.width() + nx[k]);
                if (label[j] || !ok(j)) continue;
                // Labelled when queued, not when taken out, so a node enters the queue once.
                label[j] = next;
                q.push_back(j);
            }
        }
    }
    return label;
}

// Same partition: equal labels exactly where the reference has equal labels.
void ExpectSamePartition(const GridGraph& g, std::uint32_t mask) {
    // Label numbers may differ between the two methods; only the grouping has to agree. The lookup
    // tables therefore run both ways, since one alone would miss either a split or a merge.
    const auto ref = FloodAreas(g, mask);
    // There can be no more areas than nodes and labels start at 1, so size + 1 entries cover the
    // reference labels.
    std::vector<std::uint32_t> toOurs(ref.size() + 1, 0);
    std::vector<int> toRef(ref.size() + 1, 0);
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const std::uint32_t a = g.AreaOf(g.nodes()[i], mask);
        // Nodes outside the mask must have area 0 in both. ASSERT returns from this function
        // alone, so the caller carries on.
        ASSERT_EQ(a == 0, ref[i] == 0) << "node " << i;
        if (a == 0) continue;
        // Guards the indexing of toRef by a label that comes from the graph.
        ASSERT_LT(a, toRef.size());
        if (!toOurs[static_cast<std::size_t>(ref[i])]) toOurs[static_cast<std::size_t>(ref[i])] = a;
        // The first node of an area fixes the pairing and later ones must repeat it. If our area 4
        // covered reference areas 1 and 2, toRef[4] would hold 1 and the first node of area 2
        // would fail.
        if (!toRef[a]) toRef[a] = ref[i];
        ASSERT_EQ(toOurs[static_cast<std::size_t>(ref[i])], a) << "node " << i << " split from its area";
        ASSERT_EQ(toRef[a], ref[i]) << "node " << i << " joined to another area";
    }
}

}  // namespace

TEST_F(GridGraphTest, ScanPlacesNodesAndMarksObstaclesAndGaps) {
    GridGraph& g = DrawGraph(system(), {"..#", "._."});
    // Nodes sit at cell centres, so column 2, row 0 lies at (2.5, 0, 0.5).
    EXPECT_EQ(g.GetNode(2, 0)->position, Vector3(2.5f, 0.0f, 0.5f));
    EXPECT_FALSE(g.GetNode(2, 0)->Walkable());
    // Missing ground blocks a node just as an obstacle does.
    EXPECT_FALSE(g.GetNode(1, 1)->Walkable());
    EXPECT_TRUE(g.GetNode(0, 1)->Walkable());
    // x = -3 lies off the grid and is clamped to column 0; z = 1.2 falls in row 1.
    EXPECT_EQ(g.CellOf({-3.0f, 0.0f, 1.2f}), Vector2Int(0, 1));
    EXPECT_EQ(g.size(), Vector2(3.0f, 2.0f));
    // A box holds the nodes whose centres it holds, on X and Z only.
    auto inBox = g.GetNodesInRegion(Bounds({0.5f, 50.0f, 1.0f}, {0.8f, 0.1f, 2.0f}));
    // The box sits at y = 50 while the nodes are at 0, so finding them shows that height is
    // ignored. ASSERT protects the indexing below.
    ASSERT_EQ(inBox.size(), 2u);
    EXPECT_EQ(inBox[0], g.GetNode(0, 0));
    EXPECT_EQ(inBox[1], g.GetNode(0, 1));
}

TEST_F(GridGraphTest, ErosionTagsTheBandsNextToObstaclesNearestFirst) {
    GridGraph& g = DrawGraph(system(),
                             {
                                 "#........",
                                 ".........",
                                 ".........",
                                 ".........",
                                 ".........",
                             },
                             nullptr, 3);
    // Three iterations starting at tag 9 give the bands 9, 10 and 11, shown as 9, a and b. Eroded
    // nodes stay walkable; they would print as # otherwise.
    EXPECT_EQ(Tags(g, 0), "#9ab00000");
    // Node (1, 1) touches the obstacle only at a corner and still gets 9, so the bands are square
    // rings.
    EXPECT_EQ(Tags(g, 1), "99ab00000");
    EXPECT_EQ(Tags(g, 2), "aaab00000");
    EXPECT_EQ(Tags(g, 3), "bbbb00000");
    // Four nodes away is beyond the last band, and the border of the grid does not count as an
    // obstacle.
    EXPECT_EQ(Tags(g, 4), "000000000");
    // A tag written over a band is the node's own from then on.
    system().AddWorkItem([&] { g.GetNode(2, 2)->SetTag(5); });
    system().FlushWorkItems();
    EXPECT_EQ(Tags(g, 2), "aa5b00000");
}

TEST_F(GridGraphTest, PhysicsUpdatesRedoErosionAroundTheChange) {
    std::shared_ptr<atoll_test::AsciiCollision> provider;
    GridGraph& g = DrawGraph(system(), {"......", "......", "......", "......"}, &provider, 2);
    EXPECT_EQ(Tags(g, 0), "000000");
    // The system shares this provider, so editing its text changes what the next physics update
    // finds. The graph itself stays as it was until then.
    provider->rows[0][0] = '#';
    // The box covers the changed corner, yet the tags two nodes out have to change as well, so the
    // update must reach further than its bounds.
    system().UpdateGraphs(Bounds(At(0, 0), {0.5f, 1.0f, 0.5f}));
    EXPECT_TRUE(system().IsAnyGraphUpdateQueued());
    system().FlushGraphUpdates();
    EXPECT_FALSE(system().IsAnyGraphUpdateQueued());
    EXPECT_EQ(Tags(g, 0), "#9a000");
    // Row 2 is two nodes from the obstacle, so it carries the second band.
    EXPECT_EQ(Tags(g, 2), "aaa000");
    provider->rows[0][0] = '.';
    system().UpdateGraphs(Bounds(At(0, 0), {0.5f, 1.0f, 0.5f}));
    system().FlushGraphUpdates();
    // Removing the obstacle must also take back the tags it caused, in all four rows.
    for (int z = 0; z < 4; ++z) EXPECT_EQ(Tags(g, z), "000000");
}

TEST_F(GridGraphTest, NearestNodeHonoursEveryConstraint) {
    GridGraph& g = DrawGraph(system(), {
                                           "..#..",
                                           "..#3.",
                                           "..#..",
                                       });
    // Unconstrained: the node under the point, even when blocked.
    NNInfo any = system().GetNearest(At(2, 1) + Vector3(0.3f, 0, 0), NNConstraint::None());
    EXPECT_EQ(any.node, g.GetNode(2, 1));
    // The answer is the closest point within the node, so the 0.3 offset is kept and x is 2.8, not
    // the centre 2.5.
    EXPECT_EQ(any.position, Vector3(2.8f, 0.0f, 1.5f));
    // Walkable: the nearest open node; ties between equally near nodes go to the lower index.
    NNInfo walk = system().GetNearest(At(2, 1), NNConstraint::Walkable());
    // Nodes (1, 1) and (3, 1) are both one unit away. Their indices are 6 and 8 in this grid of
    // width 5, so the left one wins.
    EXPECT_EQ(walk.node, g.GetNode(1, 1));
    // Tag mask: only tag 3.
    NNConstraint tagged;
    tagged.constrainTags = true;
    // One bit per tag: bit 3 alone admits tag 3.
    tagged.tags = 1u << 3;
    EXPECT_EQ(system().GetNearest(At(0, 0), tagged).node, g.GetNode(3, 1));
    // Same area as a node on the right: the left side is out.
    NNConstraint area;
    area.constrainArea = true;
    area.areaNode = g.GetNode(4, 0);
    NNInfo right = system().GetNearest(At(1, 1), area);
    // Column 1 is closer and open, but the wall in column 2 puts it in another area.
    EXPECT_EQ(right.node->XCoordinateInGrid(), 3);
    // Distance limit on and off.
    system().maxNearestNodeDistance = 1.0f;
    NNConstraint limited;
    limited.constrainTags = true;
    limited.tags = 1u << 3;
    // The tagged node is 3 units away and the limit is 1, so the result holds a null node, not the
    // best one beyond the limit.
    EXPECT_EQ(system().GetNearest(At(0, 1), limited).node, nullptr);
    limited.constrainDistance = false;
    EXPECT_EQ(system().GetNearest(At(0, 1), limited).node, g.GetNode(3, 1));
    // Graph mask.
    NNConstraint none;
    // Bit 1 selects graph 1, while the sole graph here has index 0.
    none.graphMask = 0b10;
    EXPECT_EQ(system().GetNearest(At(0, 0), none).node, nullptr);
}

TEST_F(GridGraphTest, NearestNodeSearchesEveryGraphInTheMask) {
    GridGraph& main = DrawGraph(system(), {"#####", "#####"});
    GridGraph& tags = system().AddGridGraph("Tags");
    tags.SetDimensions(5, 2, 1.0f);
    tags.center = main.center;
    // Without the collision check this graph does not see the # text, so it is walkable where the
    // first one is blocked throughout.
    tags.collision.collisionCheck = false;
    // DrawGraph scanned before this graph was added, so a second scan is needed to build its
    // nodes.
    system().Scan();
    EXPECT_EQ(system().FindGraph("Tags"), &tags);
    EXPECT_EQ(tags.graphIndex(), 1);
    NNInfo hit = system().GetNearest(At(1, 1));
    ASSERT_NE(hit.node, nullptr);
    EXPECT_EQ(hit.node->GraphIndex(), 1);
}

TEST_F(GridGraphTest, AreasSplitAndJoinAfterUpdates) {
    GridGraph& g = DrawGraph(system(), {
                                           "..........",
                                           "..........",
                                           "..........",
                                       });
    GraphNode* left = g.GetNode(0, 1);
    GraphNode* right = g.GetNode(9, 1);
    EXPECT_TRUE(PathUtilities::IsPathPossible(left, right));
    GraphUpdateObject wall(Bounds(At(5, 1), {0.5f, 1.0f, 3.0f}));
    // The provider's text still shows open ground, so the wall has to come from the walkability
    // setting and not from a collision test.
    wall.updatePhysics = false;
    wall.modifyWalkability = true;
    wall.setWalkability = false;
    system().UpdateGraphs(wall);
    EXPECT_TRUE(PathUtilities::IsPathPossible(left, right)) << "queued, not applied yet";
    system().FlushGraphUpdates();
    EXPECT_FALSE(PathUtilities::IsPathPossible(left, right));
    EXPECT_NE(left->Area(), right->Area());
    // Blocked nodes belong to no area and report 0.
    EXPECT_EQ(g.GetNode(5, 0)->Area(), 0u);
    // One tagged node in the wall joins the sides for masks that allow the tag only.
    system().AddWorkItem([&] {
        // Opens one end of the wall and gives it tag 4, making it the single bridge between the
        // sides.
        g.GetNode(5, 2)->SetWalkable(true);
        g.GetNode(5, 2)->SetTag(4);
    });
    system().FlushWorkItems();
    EXPECT_TRUE(PathUtilities::IsPathPossible(left, right));
    EXPECT_TRUE(PathUtilities::IsPathPossible({left, right}, ~0u));
    // With bit 4 cleared the bridge is closed and the sides are separate again. Connectivity thus
    // depends on the mask, not on walkability alone.
    EXPECT_FALSE(PathUtilities::IsPathPossible({left, right}, ~(1u << 4)));
    // A blocked node in the list makes the answer false; an empty list has nothing to connect and
    // gives true.
    EXPECT_FALSE(PathUtilities::IsPathPossible({left, g.GetNode(5, 0)}));
    EXPECT_TRUE(PathUtilities::IsPathPossible(std::vector<GraphNode*>{}));
}

TEST_F(GridGraphTest, IncrementalAreasMatchAFullFloodFillAfterRandomUpdates) {
    // 40×37 spans several 16-node tiles with ragged edge tiles.
    std::vector<std::string> rows(37, std::string(40, '.'));
    GridGraph& g = DrawGraph(system(), rows);
    // The fixed seed makes a failing round repeat on the next run.
    Random::InitState(7);
    // All tags, all but tag 2, and tag 0 alone.
    const std::uint32_t masks[] = {~0u, ~(1u << 2), 1u};
    // Checks the areas from the full scan first, so a later mismatch points at the updates.
    for (std::uint32_t m : masks) ExpectSamePartition(g, m);
    for (int round = 0; round < 60; ++round) {
        const int x = Random::Range(0, 40), z = Random::Range(0, 37);
        const int w = Random::Range(1, 12), d = Random::Range(1, 4);
        // Odd rounds lay the box along x and even rounds along z, which yields long thin strips
        // that tend to cut areas apart.
        GraphUpdateObject u(Bounds(At(x, z), {static_cast<float>(round % 2 ? w : d), 1.0f, static_cast<float>(round % 2 ? d : w)}));
        u.updatePhysics = false;
        // Rounds 2, 5, 8 and so on write tag 2, which matters only to masks without that tag. Of
        // the others, rounds divisible by 5, such as 0 and 10, open nodes and the rest block them.
        if (round % 3 == 2) {
            u.modifyTag = true;
            u.setTag = 2;
        } else {
            u.modifyWalkability = true;
            u.setWalkability = round % 5 == 0;
        }
        system().UpdateGraphs(u);
        // Four updates are applied together, so the incremental areas must also cope with
        // overlapping changes in one batch. Round 59 is the last and flushes too, so nothing stays
        // queued.
        if (round % 4 == 3) system().FlushGraphUpdates();
        if (round % 4 == 3)
            for (std::uint32_t m : masks) {
                SCOPED_TRACE(round);
                ExpectSamePartition(g, m);
            }
    }
}

TEST_F(GridGraphTest, WorkItemsAndUpdatesRunInQueueOrderAtTheNextSafePoint) {
    GridGraph& g = DrawGraph(system(), {"...."});
    std::vector<std::string> trace;
    bool inProgress = false;
    // The lambdas hold references to locals, so the queue must be drained before those go out of
    // scope; the single frame below does that.
    system().AddWorkItem([&] {
        inProgress = system().IsAnyWorkItemInProgress();
        trace.push_back("a:" + std::to_string(g.GetNode(0, 0)->Walkable()));
    });
    // setWalkability is left at its default, which blocks the node, as b:0 shows.
    GraphUpdateObject block(Bounds(At(0, 0), {0.5f, 1.0f, 0.5f}));
    block.updatePhysics = false;
    block.modifyWalkability = true;
    system().UpdateGraphs(block);
    system().AddWorkItem([&] { trace.push_back("b:" + std::to_string(g.GetNode(0, 0)->Walkable())); });
    int updated = 0;
    system().OnGraphsUpdated().Add([&] { ++updated; });
    // Queuing runs nothing by itself, even though no other work is in progress.
    EXPECT_TRUE(trace.empty());
    Frames(1);
    // Item a reads the node before the update and b after it. This order would break if updates
    // and work items were kept in separate queues.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:0"}));
    EXPECT_TRUE(inProgress);
    EXPECT_FALSE(system().IsAnyWorkItemInProgress());
    // Two work items and an update in the same frame raise one notification.
    EXPECT_EQ(updated, 1);
}

TEST_F(GridGraphTest, ScanRaisesTheAfterScanEventAndIsFlaggedWhileRunning) {
    DrawGraph(system(), {"..."});
    bool scanningInside = false;
    int scans = 0;
    // Registered after DrawGraph, whose own scan is therefore not counted.
    system().OnPostScan().Add([&] {
        ++scans;
        scanningInside = system().isScanning();
    });
    system().Scan();
    EXPECT_EQ(scans, 1);
    // The flag is already cleared when the event is raised, so a handler sees the scan as
    // finished. The count above shows that the handler did run, since false is also the starting
    // value.
    EXPECT_FALSE(scanningInside);
    EXPECT_FALSE(system().isScanning());
}
