// Path requests through seekers: when results arrive, cancelling and asking again.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/pathfinding/AsciiGrid.h"

using namespace engine;
using atoll_test::At;
using atoll_test::DrawGraph;

namespace {

// Follows path requests from a Seeker to their answers and checks in which frame, in which order
// and whether at all a callback runs. SetUp draws a small map and creates a seeker; tests then
// make requests, which are only queued, and advance frames to have them answered. This pointer
// leads to the fixture's trace, so StepProbe and a path callback can write into one list that
// shows their order within a frame. It is valid only between SetUp and TearDown, and StepProbe
// does not test it for null.
std::vector<std::string>* g_trace = nullptr;

// Writes its Update and FixedUpdate into the trace, so callbacks can be placed in the frame.
class StepProbe : public Component {
public:
    void Update() override { g_trace->push_back("Update " + std::to_string(Time::frameCount())); }
    void FixedUpdate() override { g_trace->push_back("Fixed " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { g_trace->push_back("Late " + std::to_string(Time::frameCount())); }
};

class SeekerTest : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_trace = &trace;
        DrawGraph(PathfindingSystem::Instance(), {
                                                     "........",
                                                     "..####..",
                                                     "........",
                                                 });
        seeker = &GameObject::Create("seeker").AddComponent<Seeker>();
    }
    void TearDown() override {
        // Runs while g_trace is still set, so a probe called during the shutdown would find a
        // valid list.
        RuntimeFixture::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
    // Not owned by the fixture; once a test destroys the object, this pointer must not be used
    // again.
    Seeker* seeker = nullptr;
};

}  // namespace

TEST_F(SeekerTest, ResultsArriveOnlyInEarlyUpdateOfTheNextFrame) {
    GameObject::Create("probe").AddComponent<StepProbe>();
    Frames(1);
    // Drops the entries of frame 1, so the comparison below holds frame 2 alone.
    trace.clear();
    std::shared_ptr<Path> path = seeker->StartPath(At(0, 0), At(7, 2), [&](Path& p) {
        trace.push_back("Path " + std::to_string(Time::frameCount()) + (p.error() ? " error" : " ok"));
    });
    EXPECT_FALSE(seeker->IsDone());
    EXPECT_EQ(path->state(), PathState::PathQueue);
    runtime->Step(0.02f);  // one fixed step and one frame
    // The answer comes after the fixed step but before Update, so components already see the path
    // in the same frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"Fixed 2", "Path 2 ok", "Update 2", "Late 2"}));
    EXPECT_TRUE(seeker->IsDone());
    EXPECT_EQ(seeker->GetCurrentPath(), path);
    EXPECT_EQ(path->CompleteState(), PathCompleteState::Complete);
}

TEST_F(SeekerTest, SeekerSettingsGoIntoThePathAndOnPathCompleteIsRaised) {
    seeker->traversableTags = ~0u;
    seeker->tagPenalties[3] = 7;
    int heard = 0;
    seeker->OnPathComplete().Add([&](Path& p) {
        ++heard;
        EXPECT_EQ(p.tagPenalties[3], 7);
    });
    // Bit 1 selects the graph at index 1, while SetUp draws only the one at index 0.
    seeker->graphMask = 0b10;  // no such graph: an error, still reported
    auto p = seeker->StartPath(At(0, 0), At(7, 2));
    Frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(p->error());
}

TEST_F(SeekerTest, CancelledRequestsNeverCallBackAndANewRequestReplacesTheOld) {
    int first = 0, second = 0;
    auto a = seeker->StartPath(At(0, 0), At(7, 2), [&](Path&) { ++first; });
    seeker->CancelCurrentPathRequest();
    EXPECT_TRUE(seeker->IsDone());
    EXPECT_EQ(seeker->GetCurrentPath(), nullptr);
    // One frame more than an answer needs, so a late callback would show as well.
    Frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(a->cancelled());

    auto b = seeker->StartPath(At(0, 0), At(7, 0), [&](Path&) { ++first; });
    auto c = seeker->StartPath(At(0, 2), At(7, 2), [&](Path&) { ++second; });  // replaces b
    Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(b->cancelled());
    // Request b started in row 0 and c in row 2, so the first node tells which of them was
    // answered.
    EXPECT_EQ(c->path.front()->ZCoordinateInGrid(), 2);
}

TEST_F(SeekerTest, DestroyedSeekerHearsNothing) {
    int heard = 0;
    seeker->StartPath(At(0, 0), At(7, 2), [&](Path&) { ++heard; });
    DestroyImmediate(seeker->gameObject());
    Frames(2);
    EXPECT_EQ(heard, 0);
}

TEST_F(SeekerTest, FrameBudgetSpreadsSearchesOverFramesInRequestOrder) {
    auto& system = PathfindingSystem::Instance();
    // A search uses up this budget at once, so the remaining requests wait for later frames.
    system.maxNodesPerFrame = 1;  // one path a frame
    std::vector<int> order;
    std::vector<Seeker*> seekers;
    for (int i = 0; i < 3; ++i) {
        Seeker& s = GameObject::Create("s").AddComponent<Seeker>();
        s.StartPath(At(0, 0), At(7, 2), [&order, i](Path&) { order.push_back(i); });
    }
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0}));
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(SeekerTest, SceneChangeDropsTheGraphsAndQueuedPaths) {
    auto& system = PathfindingSystem::Instance();
    // Keeps the second request in the queue when the scene changes; it must end up cancelled and
    // not left waiting.
    system.maxNodesPerFrame = 1;
    auto first = Path::Construct(At(0, 0), At(7, 2));
    auto p = Path::Construct(At(0, 0), At(7, 2));
    system.StartPath(first);
    system.StartPath(p);
    runtime->world().RegisterScene("Other", [](Scene&) {});
    SceneManager::LoadScene("Other");
    Frames(1);
    EXPECT_EQ(PathfindingSystem::active(), nullptr);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(p->cancelled());
}

TEST_F(SeekerTest, PathsBeyondTheFramesLimitAreAnsweredInTheNextFramesInOrder) {
    auto& system = PathfindingSystem::Instance();
    system.maxPathsPerFrame = 2;
    std::vector<int> answered;  // frame of each answer, in request order
    std::vector<Seeker*> seekers;
    // One seeker for each request, because a second request on the same seeker would cancel the
    // first.
    for (int i = 0; i < 5; ++i) seekers.push_back(&GameObject::Create("asker").AddComponent<Seeker>());
    for (Seeker* s : seekers)
        s->StartPath(At(0, 0), At(7, 2), [&answered](Path&) { answered.push_back(static_cast<int>(Time::frameCount())); });
    Frames(3);
    // Reading front() of an empty vector is undefined; with 0 the comparison below simply fails.
    const int first = answered.empty() ? 0 : answered.front();
    // Five requests at two a frame are answered as 2, 2 and 1.
    EXPECT_EQ(answered, (std::vector<int>{first, first, first + 1, first + 1, first + 2}));
}
