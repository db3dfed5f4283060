// Searches on seeded random maps against a plain Dijkstra kept here: the same cost (with and
// without penalties, so both the jumping and the node-by-node search are covered), a valid
// path of that cost, no search for an impossible path, and the same path on every run.
#include <gtest/gtest.h>

#include <queue>
#include <random>

#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/pathfinding/AsciiGrid.h"

using namespace engine;
using atoll_test::At;
using atoll_test::DrawGraph;

namespace {

// Compares the engine's search with a slow reference on random and drawn maps. A test draws a map,
// keeps the tag mask and penalties in Costs, gets the least cost from ReferenceCost and sends the
// same request to the system; ExpectWalkable then adds up the returned path step by step. The
// helpers read walkability, tags and node penalties from the graph itself, so they follow later
// changes to it. The mask and tag penalties come from Costs, so the Path must be given matching
// values or the two sides answer different questions.
struct Costs {
    std::uint32_t tags;
    std::array<int, 32> tagPenalties;
    // Only the source for SetPenalty, indexed like the graph's nodes. EntryCost reads the penalty
    // from the node, so these values count only once a work item has applied them.
    std::vector<unsigned> nodePenalties;  // empty: none
};

// Callers pass coordinates one step outside the grid when they look at neighbours of border cells.
// The null test covers those and must come before the node is read.
bool Traversable(const GridGraph& g, int x, int z, std::uint32_t tags) {
    const GraphNode* n = g.GetNode(x, z);
    return n && n->Walkable() && ((tags >> n->Tag()) & 1u);
}

// Charged on entering a cell, so a path pays for its end but not for its start. Negative tag
// penalties count as 0, which keeps step costs positive as Dijkstra requires. The sum is made in
// 64 bits, since 4000000000 + 2000000000 does not fit in 32. The node is not tested for null: call
// Traversable first.
std::uint64_t EntryCost(const GridGraph& g, int x, int z, const Costs& s) {
    const GraphNode* n = g.GetNode(x, z);
    return n->Penalty() + static_cast<std::uint64_t>(std::max(s.tagPenalties[n->Tag()], 0));
}

// Least cost from a to b, or -1: every node, every neighbour, no pruning.
long long ReferenceCost(const GridGraph& g, int ax, int az, int bx, int bz, const Costs& s) {
    const int w = g.width(), d = g.depth();
    // The largest value stands for a cell not reached yet, so the first cost found for it is
    // always smaller.
    std::vector<std::uint64_t> dist(static_cast<std::size_t>(w * d), ~0ull);
    using Item = std::pair<std::uint64_t, int>;
    // std::greater puts the cheapest entry on top; the default order would give the dearest first.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // The start is taken as given and never tested, so callers must make sure that it is
    // traversable.
    dist[static_cast<std::size_t>(az * w + ax)] = 0;
    open.push({0, az * w + ax});
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        // A cell is pushed again when a cheaper way to it is found, and the older entry stays in
        // the queue. Such an entry no longer matches dist and is skipped.
        if (c != dist[static_cast<std::size_t>(i)]) continue;
        const int x = i % w, z = i / w;
        // The answer is taken when the end leaves the queue, not when it is first reached: only
        // then can no cheaper way remain. A start equal to the end returns 0 here at once.
        if (x == bx && z == bz) return static_cast<long long>(c);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                if (!Traversable(g, x + dx, z + dz, s.tags)) continue;
                // The same corner rule as the engine's: both cells beside a diagonal must be
                // traversable under the mask. Their penalties are not charged, because the path
                // does not enter them.
                if (dx != 0 && dz != 0 && !(Traversable(g, x + dx, z, s.tags) && Traversable(g, x, z + dz, s.tags))) continue;
                const std::uint64_t next = c + (dx != 0 && dz != 0 ? 1414 : 1000) + EntryCost(g, x + dx, z + dz, s);
                const auto ni = static_cast<std::size_t>((z + dz) * w + x + dx);
                if (next < dist[ni]) {
                    dist[ni] = next;
                    open.push({next, static_cast<int>(ni)});
                }
            }
    }
    // The queue ran dry, so the whole area connected to the start was visited without meeting the
    // end.
    return -1;
}

// Walks the path: neighbours only, no corner cut, traversable, and it costs what was reported.
void ExpectWalkable(const GridGraph& g, const Path& p, const Costs& s) {
    // Kept in 64 bits, because the huge penalties used below push the sum past 32.
    std::uint64_t walked = 0;
    for (std::size_t i = 1; i < p.path.size(); ++i) {
        const int x0 = p.path[i - 1]->XCoordinateInGrid(), z0 = p.path[i - 1]->ZCoordinateInGrid();
        const int x1 = p.path[i]->XCoordinateInGrid(), z1 = p.path[i]->ZCoordinateInGrid();
        const int dx = x1 - x0, dz = z1 - z0;
        // Exactly 1 rejects both a repeated node and a skipped cell, so a search that jumps must
        // still list the cells in between.
        ASSERT_TRUE(std::max(std::abs(dx), std::abs(dz)) == 1) << "step " << i;
        ASSERT_TRUE(Traversable(g, x1, z1, s.tags)) << "step " << i;
        if (dx != 0 && dz != 0) {
            ASSERT_TRUE(Traversable(g, x0 + dx, z0, s.tags) && Traversable(g, x0, z0 + dz, s.tags)) << "step " << i;
        }
        walked += (dx != 0 && dz != 0 ? 1414u : 1000u) + EntryCost(g, x1, z1, s);
    }
    // The loop starts at the second node, so the start's own penalty is left out, just as in
    // ReferenceCost. A path of one node must cost 0.
    EXPECT_EQ(walked, p.cost);
}

class SearchReferenceTest : public atoll_test::RuntimeFixture {};

}  // namespace

TEST_F(SearchReferenceTest, RandomMapsGiveTheReferenceCostAlongAValidPath) {
    // Everything random in this test draws from this one generator in a fixed order. Adding or
    // removing a single pick changes all the maps and queries after it.
    std::mt19937 rng(20240611u);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto& system = PathfindingSystem::Instance();
    int searched = 0, impossible = 0;
    for (int map = 0; map < 120; ++map) {
        const int w = pick(2, 40), d = pick(2, 40);
        const int blockedPercent = pick(0, 45);
        const bool walls = pick(0, 1) == 1;  // short wall segments rather than scattered cells
        std::vector<std::string> rows(static_cast<std::size_t>(d), std::string(static_cast<std::size_t>(w), '.'));
        // Walls place four cells at a time, so they need a quarter of the rounds: 40 × 40 cells at
        // 45 percent give 720 single cells or 180 segments. Overlaps and clipped segments leave
        // the real share somewhat lower.
        for (int k = 0; k < w * d * blockedPercent / 100 / (walls ? 4 : 1); ++k) {
            const int x = pick(0, w - 1), z = pick(0, d - 1);
            const bool across = pick(0, 1) == 1;
            for (int s = 0; s < (walls ? 4 : 1); ++s) {
                const int bx = across ? x + s : x, bz = across ? z : z + s;
                // Segments that run over the edge are clipped here.
                if (bx < w && bz < d) rows[static_cast<std::size_t>(bz)][static_cast<std::size_t>(bx)] = '#';
            }
        }
        for (int k = 0; k < w * d / 10; ++k) {
            char& c = rows[static_cast<std::size_t>(pick(0, d - 1))][static_cast<std::size_t>(pick(0, w - 1))];
            // Only open ground gets a tag, so the number of blocked cells stays as drawn above.
            if (c == '.') c = static_cast<char>('1' + pick(0, 2));
        }
        // 0: plain, 1: tag mask, 2: tag penalties, 3: node penalties, 4: heavy tag penalties on
        // tagged blocks and thin lines, like footprints of buildings and walls.
        const int kind = map % 5;
        if (kind == 4)
            for (int k = 0; k < 1 + w * d / 60; ++k) {
                const int x0 = pick(0, w - 1), z0 = pick(0, d - 1);
                const bool line = pick(0, 1) == 1;
                // A line is one cell thick and 3 to 9 long: when sx is 1 it runs along z,
                // otherwise along x. A block measures 2 to 5 cells each way.
                const int sx = line ? (pick(0, 1) ? 1 : pick(3, 9)) : pick(2, 5);
                const int sz = line ? (sx == 1 ? pick(3, 9) : 1) : pick(2, 5);
                const char tag = static_cast<char>('1' + pick(0, 2));
                for (int z = z0; z < std::min(d, z0 + sz); ++z)
                    for (int x = x0; x < std::min(w, x0 + sx); ++x) rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = tag;
            }
        system.ClearGraphs();
        GridGraph& g = DrawGraph(system, rows);

        Costs s{~0u, {}, {}};
        if (kind == 1) s.tags = ~(1u << static_cast<unsigned>(pick(1, 3)));
        if (kind == 2) {
            s.tagPenalties[static_cast<std::size_t>(pick(1, 3))] = pick(1, 3000);
            // Both picks may hit the same tag; -500 then replaces the positive penalty and the tag
            // costs nothing.
            s.tagPenalties[static_cast<std::size_t>(pick(1, 3))] = -500;  // negative counts as none
            s.tags = ~(1u << 4);  // a penalty on a tag not walked must not matter
            s.tagPenalties[4] = 100000;
        }
        if (kind == 4) {
            s.tags = pick(0, 1) ? ~0u : ~(1u << static_cast<unsigned>(pick(1, 3)));
            // About one tag in four stays free, so dear and free tags meet on the same map.
            for (int t = 1; t <= 3; ++t) s.tagPenalties[static_cast<std::size_t>(t)] = pick(0, 3) == 0 ? 0 : pick(20000, 200000);
        }
        if (kind == 3) {
            s.nodePenalties.resize(g.nodes().size());
            for (unsigned& p : s.nodePenalties) p = pick(0, 3) == 0 ? static_cast<unsigned>(pick(1, 2500)) : 0u;
            // The item holds references to g and s, so it has to run before this round of the loop
            // ends; the flush below sees to that.
            system.AddWorkItem([&g, &s] {
                for (std::size_t i = 0; i < g.nodes().size(); ++i) g.nodes()[i].SetPenalty(s.nodePenalties[i]);
            });
            system.FlushWorkItems();
        }

        auto query = [&] {
            const int ax = pick(0, w - 1), az = pick(0, d - 1), bx = pick(0, w - 1), bz = pick(0, d - 1);
            // A query with a blocked end is dropped and counts for neither total, as the reference
            // expects both ends to be traversable.
            if (!Traversable(g, ax, az, s.tags) || !Traversable(g, bx, bz, s.tags)) return;
            SCOPED_TRACE(testing::Message() << "map " << map << " from (" << ax << "," << az << ") to (" << bx << "," << bz << ")");
            const long long expected = ReferenceCost(g, ax, az, bx, bz, s);
            Path p;
            p.startPoint = At(ax, az);
            p.endPoint = At(bx, bz);
            p.traversableTags = s.tags;
            p.tagPenalties = s.tagPenalties;
            system.SearchNow(p);
            if (expected < 0) {
                ++impossible;
                EXPECT_TRUE(p.error());
                EXPECT_EQ(p.searchedNodes, 0) << "an impossible path is answered by the areas";
                return;
            }
            ++searched;
            // Inside the lambda a failed ASSERT leaves only this query; the remaining ones still
            // run.
            ASSERT_EQ(p.CompleteState(), PathCompleteState::Complete) << p.errorLog;
            EXPECT_EQ(static_cast<long long>(p.cost), expected);
            ASSERT_FALSE(p.path.empty());
            EXPECT_EQ(p.path.front(), g.GetNode(ax, az));
            EXPECT_EQ(p.path.back(), g.GetNode(bx, bz));
            EXPECT_EQ(p.vectorPath.size(), std::max<std::size_t>(p.path.size(), 2));  // start and end points at least
            ExpectWalkable(g, p, s);
            // Searching again, after other searches, gives the same nodes.
            Path again;
            again.startPoint = p.startPoint;
            again.endPoint = p.endPoint;
            again.traversableTags = s.tags;
            again.tagPenalties = s.tagPenalties;
            system.SearchNow(again);
            // Compares node pointers, which is valid because both searches ran on the same graph.
            EXPECT_EQ(again.path, p.path);
        };
        for (int q = 0; q < 12; ++q) query();
        // Change cells after the searches have seen the graph: what a search keeps of it must follow.
        system.AddWorkItem([&] {
            for (int k = 0; k < 1 + w * d / 20; ++k) {
                GraphNode& n = *g.GetNode(pick(0, w - 1), pick(0, d - 1));
                // One change in three gives a tag from 0 to 3, the others flip a cell between open
                // and blocked. Both can join or split areas for the queries that follow.
                if (pick(0, 2) == 0) n.SetTag(static_cast<unsigned>(pick(0, 3)));
                else n.SetWalkable(!n.Walkable());
            }
        });
        // Must run before the next queries, or the reference and the search would both still see
        // the old map.
        system.FlushWorkItems();
        for (int q = 0; q < 6; ++q) query();
    }
    // The maps must exercise both outcomes, or the test proves little.
    EXPECT_GT(searched, 300);
    // The loops ask at most 120 × 18 = 2160 queries, less those with a blocked end.
    EXPECT_GT(impossible, 20);
}

TEST_F(SearchReferenceTest, NodePenaltiesClearedAgainLetTheSearchJumpWithTheSameCost) {
    // A penalty added by an update and taken back off must leave the graph as it was.
    auto& system = PathfindingSystem::Instance();
    GridGraph& g = DrawGraph(system, {"........", "..####..", "........", "..#..#..", "........"});
    auto search = [&] {
        Path p;
        p.startPoint = At(0, 0);
        p.endPoint = At(7, 4);
        system.SearchNow(p);
        return p;
    };
    const Path before = search();
    // Centre and size: the box covers x from 0 to 8 and z from 2 to 3, the whole middle row. Any
    // way from row 0 to row 4 has to enter it, so the penalty cannot be avoided.
    GraphUpdateObject add(Bounds({4.0f, 0.0f, 2.5f}, {8.0f, 1.0f, 1.0f}));
    add.updatePhysics = false;
    add.addPenalty = 5000;
    system.UpdateGraphs(add);
    system.FlushGraphUpdates();
    EXPECT_TRUE(g.anyNodePenalty());
    const Path penalised = search();
    EXPECT_GT(penalised.cost, before.cost);
    // The copy keeps the bounds, so exactly the nodes that received 5000 lose it again and return
    // to 0.
    GraphUpdateObject remove = add;
    remove.addPenalty = -5000;
    system.UpdateGraphs(remove);
    system.FlushGraphUpdates();
    EXPECT_FALSE(g.anyNodePenalty());
    const Path after = search();
    EXPECT_EQ(after.cost, before.cost);
    EXPECT_EQ(after.path, before.path);
}

TEST_F(SearchReferenceTest, HugePenaltiesStillGiveTheReferenceCost) {
    // Costs past 32 bits, and tag penalties too large for small per-cost buckets, take the
    // search's wider paths; they must agree with the reference all the same.
    std::mt19937 rng(7u);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto& system = PathfindingSystem::Instance();
    for (int map = 0; map < 8; ++map) {
        const int w = pick(6, 24), d = pick(6, 24);
        std::vector<std::string> rows(static_cast<std::size_t>(d), std::string(static_cast<std::size_t>(w), '.'));
        for (int k = 0; k < w * d / 5; ++k) {
            char& c = rows[static_cast<std::size_t>(pick(0, d - 1))][static_cast<std::size_t>(pick(0, w - 1))];
            // Overwrites whatever is there, so about a tenth of the map is blocked and another
            // tenth carries the dear tag.
            c = pick(0, 1) == 0 ? '#' : '1';
        }
        system.ClearGraphs();
        GridGraph& g = DrawGraph(system, rows);
        Costs s{~0u, {}, {}};
        // Just fits in an int. Three such cells on a path make 6000000000, past the 32-bit limit
        // of 4294967295.
        s.tagPenalties[1] = 2000000000;
        // Odd maps add node penalties as well; one cell can then cost 6000000000 on its own.
        if (map % 2 == 1) {
            s.nodePenalties.resize(g.nodes().size());
            for (unsigned& p : s.nodePenalties) p = pick(0, 2) == 0 ? 4000000000u : 0u;
            system.AddWorkItem([&g, &s] {
                for (std::size_t i = 0; i < g.nodes().size(); ++i) g.nodes()[i].SetPenalty(s.nodePenalties[i]);
            });
            system.FlushWorkItems();
        }
        for (int q = 0; q < 10; ++q) {
            const int ax = pick(0, w - 1), az = pick(0, d - 1), bx = pick(0, w - 1), bz = pick(0, d - 1);
            if (!Traversable(g, ax, az, s.tags) || !Traversable(g, bx, bz, s.tags)) continue;
            const long long expected = ReferenceCost(g, ax, az, bx, bz, s);
            // Impossible pairs are skipped, since only costs matter here.
            if (expected < 0) continue;
            SCOPED_TRACE(testing::Message() << "map " << map << " from (" << ax << "," << az << ") to (" << bx << "," << bz << ")");
            Path p;
            p.startPoint = At(ax, az);
            p.endPoint = At(bx, bz);
            p.tagPenalties = s.tagPenalties;
            system.SearchNow(p);
            ASSERT_EQ(p.CompleteState(), PathCompleteState::Complete) << p.errorLog;
            EXPECT_EQ(static_cast<long long>(p.cost), expected);
            ExpectWalkable(g, p, s);
        }
    }
}

TEST_F(SearchReferenceTest, ThousandsOfSearchesOnOneGraphKeepGivingTheSamePath) {
    // The search reuses its per-node marks between requests and renews them every 4095
    // searches: a mark left by a long search and untouched by a full round of short ones
    // must not pass for one of the new round.
    auto& system = PathfindingSystem::Instance();
    DrawGraph(system, {"..........", ".####1###.", ".#......#.", ".#.####.#.", "....1....."});
    std::array<int, 32> penalties{};
    // Tag 1 fills the gap at (5, 1) directly above the long search's end, so the direct way costs
    // 7000 without the penalty and 7700 with it.
    penalties[1] = 700;
    auto search = [&](bool penalised, bool longOne) {
        Path p;
        p.startPoint = At(0, 0);
        p.endPoint = longOne ? At(5, 2) : At(1, 0);
        if (penalised) p.tagPenalties = penalties;
        system.SearchNow(p);
        return p;
    };
    for (bool penalised : {false, true}) {
        const Path first = search(penalised, true);
        ASSERT_FALSE(first.path.empty());
        for (int round = 0; round < 2; ++round) {
            // 4094 short searches plus one long one make 4095, so consecutive long searches lie
            // exactly one full round apart. That is where an old mark could be mistaken for a new
            // one.
            for (int k = 0; k < 4094; ++k) search(penalised, false);
            const Path again = search(penalised, true);
            EXPECT_EQ(again.path, first.path) << "penalised " << penalised << ", round " << round;
            EXPECT_EQ(again.cost, first.cost) << "penalised " << penalised << ", round " << round;
        }
    }
}
