// Path-following agents: reaching a destination round obstacles, staying on the graph, and
// keeping apart through local avoidance.
#include <gtest/gtest.h>

#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/pathfinding/AsciiGrid.h"

using namespace engine;
using atoll_test::At;
using atoll_test::DrawGraph;

namespace {

class AgentTest : public atoll_test::RuntimeFixture {
protected:
    // The radius goes to both the path follower and, when avoidance is on, its controller, so the
    // two agree on the agent's size. Without avoid the agent has no controller and just follows
    // its path.
    AIPath& MakeAgent(const Vector3& at, bool avoid, float radius = 0.5f) {
        auto& go = GameObject::Create("agent");
        go.transform().SetPosition(at);
        go.AddComponent<Seeker>();
        if (avoid) go.AddComponent<RVOController>().radius = radius;
        auto& ai = go.AddComponent<AIPath>();
        ai.radius = radius;
        ai.maxSpeed = 3.0f;
        return ai;
    }
    // Distance on the ground plane; a difference in height does not count.
    static float Flat(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
};

// Text for a grid without obstacles: d strings, one per z row, each w characters wide.
std::vector<std::string> Open(int w, int d) { return std::vector<std::string>(static_cast<std::size_t>(d), std::string(static_cast<std::size_t>(w), '.')); }

}  // namespace

TEST_F(AgentTest, WalksRoundAWallToItsDestinationAndReportsArrival) {
    // The wall leaves a single gap at x = 9, so the agent must walk the full width and come back,
    // though the goal is just four rows away.
    GridGraph& g = DrawGraph(PathfindingSystem::Instance(), {
                                                                 "..........",
                                                                 "..........",
                                                                 "#########.",
                                                                 "..........",
                                                                 "..........",
                                                             });
    AIPath& ai = MakeAgent(At(0, 0), false);
    ai.destination = At(0, 4);
    Frames(1);
    EXPECT_TRUE(ai.pathPending()) << "searched at the first Update, answered next EarlyUpdate";
    bool crossed = false;
    // 600 frames is the limit for a failing run; a good run leaves the loop on arrival.
    for (int i = 0; i < 600 && !ai.reachedDestination(); ++i) {
        Frames(1);
        const Vector2Int cell = g.CellOf(ai.position());
        // Once set, crossed stays set, so a single frame spent on a blocked node is caught even if
        // the agent ends up in the right place.
        crossed |= !g.GetNode(cell.x, cell.y)->Walkable();
    }
    EXPECT_TRUE(ai.reachedEndOfPath());
    EXPECT_TRUE(ai.reachedDestination());
    // Arrival means being within endReachedDistance, not on the exact point; the small extra
    // absorbs rounding.
    EXPECT_LE(Flat(ai.position(), At(0, 4)), ai.endReachedDistance + 1e-4f);
    EXPECT_FALSE(crossed);
    // Moving the destination starts a new search and clears arrival.
    ai.destination = At(9, 4);
    Frames(40);
    // 40 frames later the agent is under way again, so the old arrival must not linger.
    EXPECT_FALSE(ai.reachedDestination());
    EXPECT_GT(ai.velocity().magnitude(), 0.0f);
}

TEST_F(AgentTest, StoppedOrImmobileAgentsDoNotMove) {
    DrawGraph(PathfindingSystem::Instance(), Open(8, 3));
    AIPath& ai = MakeAgent(At(0, 1), false);
    ai.destination = At(7, 1);
    ai.isStopped = true;
    Frames(30);
    // Exact position: a stopped agent may not even creep.
    EXPECT_EQ(ai.position(), At(0, 1));
    ai.isStopped = false;
    // canMove differs from isStopped: the agent still works out where it wants to go, so
    // desiredVelocity is above zero, but the transform is left alone.
    ai.canMove = false;
    Frames(30);
    EXPECT_EQ(ai.position(), At(0, 1));
    EXPECT_GT(ai.desiredVelocity().magnitude(), 0.0f);
    ai.canMove = true;
    Frames(30);
    EXPECT_GT(ai.position().x, At(0, 1).x + 0.5f);
}

TEST_F(AgentTest, ConstrainedAgentIsPulledBackOntoTheGraph) {
    DrawGraph(PathfindingSystem::Instance(), {"....", "..##", "...."});
    AIPath& ai = MakeAgent(At(0, 1), false);
    ai.constrainInsideGraph = true;
    // Columns 2 and 3 of the middle row are blocked, so the agent starts inside the obstacle and
    // one frame has to bring it out.
    ai.Teleport(At(3, 1));  // onto a blocked node
    ai.destination = At(0, 1);
    Frames(1);
    const Vector3 p = ai.position();
    const Vector2Int cell = PathfindingSystem::active()->graph(0)->CellOf(p);
    EXPECT_TRUE(PathfindingSystem::active()->graph(0)->GetNode(cell.x, cell.y)->Walkable()) << p;
}

TEST_F(AgentTest, NineAgentsSentToOnePointEndApart) {
    DrawGraph(PathfindingSystem::Instance(), Open(30, 30));
    std::vector<AIPath*> agents;
    const float radius = 0.5f;
    for (int i = 0; i < 9; ++i) {
        // Starts form a 3 by 3 block with 2 units between neighbours: i = 5 gives column 2, row 1,
        // node (7, 5). With radius 0.5 none overlap at the start.
        AIPath& ai = MakeAgent(At(3 + (i % 3) * 2, 3 + (i / 3) * 2), true, radius);
        ai.destination = At(22, 22);
        agents.push_back(&ai);
    }
    float closest = 1e9f;
    for (int frame = 0; frame < 900; ++frame) {
        Frames(1);
        // Spacing is measured from frame 60 onwards.
        if (frame < 60) continue;
        // b starts at a + 1, so each of the 36 pairs is measured once and no agent is compared
        // with itself.
        for (std::size_t a = 0; a < agents.size(); ++a)
            for (std::size_t b = a + 1; b < agents.size(); ++b)
                closest = std::min(closest, Flat(agents[a]->position(), agents[b]->position()));
    }
    const float tolerance = 0.15f;
    // Two radii make 1.0, so centres may come as close as 0.85 before this counts as an overlap.
    EXPECT_GE(closest, 2 * radius - tolerance) << "agents overlapped on the way or at the end";
    // Nine bodies cannot share one point, so being near the goal is asked for instead of arriving.
    for (AIPath* ai : agents) EXPECT_LT(Flat(ai->position(), At(22, 22)), 3.0f) << ai->position();
}

TEST_F(AgentTest, LockedAgentHoldsItsGroundAndOthersPassIt) {
    DrawGraph(PathfindingSystem::Instance(), Open(20, 7));
    AIPath& blocker = MakeAgent(At(10, 3), true);
    // The grid knows nothing of this agent, so the walker's path runs straight through it along z
    // = 3. Avoidance alone has to bend the walk round it.
    blocker.GetComponent<RVOController>()->locked = true;
    AIPath& walker = MakeAgent(At(2, 3), true);
    walker.destination = At(18, 3);
    float closest = 1e9f;
    for (int i = 0; i < 600 && !walker.reachedDestination(); ++i) {
        Frames(1);
        closest = std::min(closest, Flat(walker.position(), blocker.position()));
    }
    EXPECT_TRUE(walker.reachedDestination());
    // A locked agent is not pushed aside even slightly, hence the exact comparison.
    EXPECT_EQ(blocker.position(), At(10, 3));
    EXPECT_GE(closest, 1.0f - 0.15f);
}

TEST_F(AgentTest, AvoidanceIsTheSameOnEveryRun) {
    auto run = [&] {
        // Removes the previous run's graph, so both runs start with a single fresh one.
        PathfindingSystem::Instance().ClearGraphs();
        DrawGraph(PathfindingSystem::Instance(), Open(16, 16));
        std::vector<AIPath*> agents;
        for (int i = 0; i < 6; ++i) {
            AIPath& ai = MakeAgent(At(1 + i * 2, 1), true);
            // Starts run left to right and goals right to left, so the routes cross and the agents
            // have to give way to each other.
            ai.destination = At(14 - i * 2, 14);
            agents.push_back(&ai);
        }
        Frames(200);
        std::vector<float> out;
        for (AIPath* ai : agents) {
            out.push_back(ai->position().x);
            out.push_back(ai->position().z);
            // The position is read before the object is destroyed, and the frame after the loop
            // lets the destruction take effect before the next run adds its own agents.
            Destroy(ai->gameObject());
        }
        Frames(1);
        return out;
    };
    const auto first = run();
    // Floats are compared without tolerance: a repeated run must match bit for bit in value.
    EXPECT_EQ(run(), first);
}
