// The central tick passes: once per frame while enabled, deterministic order, members that
// join or leave mid-pass, a throwing member, and no updater made while a scene closes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/MonoFixedUpdateable.h"
#include "foundation/core/MonoUpdateable.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::GameObject;
using Quenth::MonoFixedUpdater;
using Quenth::MonoUpdater;

namespace {

// The tick is counted and traced before onTick runs, so a callback that throws, disables or
// destroys something still leaves its own step on record.
class Counter : public Quenth::MonoUpdateable {
public:
    void Tick() override {
        ++ticks;
        if (trace) trace->push_back(id);
        if (onTick) onTick();
    }
    int ticks = 0;
    int id = 0;
    std::vector<int>* trace = nullptr;
    std::function<void()> onTick;
};

class FixedCounter : public Quenth::MonoFixedUpdateable {
public:
    void FixedTick() override { ++ticks; }
    int ticks = 0;
};

class TickListTest : public atoll_test::RuntimeFixture {
protected:
    // The object's name is built from the id, so Make(2) can later be looked up as "counter2". The
    // returned reference is to a component owned by its object and ends with it.
    Counter& Make(int id = 0) {
        Counter& c = GameObject::Create("counter" + std::to_string(id)).AddComponent<Counter>();
        c.id = id;
        c.trace = &trace;
        return c;
    }
    void Load(const std::string& name, engine::SceneBuilder builder) {
        runtime->world().RegisterScene(name, std::move(builder));
        // A failed ASSERT returns only from this helper, so the calling test still runs on.
        ASSERT_TRUE(runtime->world().LoadSceneNow(name));
    }
    std::vector<int> trace;
};

struct ToggleCase {
    const char* name;
    std::function<void(Counter&)> toggle;
};

}  // namespace

TEST_F(TickListTest, ToggledMemberIsSteppedOncePerFrame) {
    // Each toggle ends with the member enabled and its object active, so one expectation fits them
    // all: a single entry in the list.
    const ToggleCase cases[] = {
        {"disable then enable", [](Counter& c) { c.SetEnabled(false); c.SetEnabled(true); }},
        {"enable while enabled", [](Counter& c) { c.SetEnabled(true); }},
        {"object off and on", [](Counter& c) { c.gameObject().SetActive(false); c.gameObject().SetActive(true); }},
        {"twice over", [](Counter& c) { for (int i = 0; i < 2; ++i) { c.SetEnabled(false); c.SetEnabled(true); } }},
    };
    for (const ToggleCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        Counter& c = Make();
        // The baseline is read after a first frame, so a late first step of a new updater cannot
        // distort the difference.
        Frames(1);
        const int before = c.ticks;
        tc.toggle(c);
        Frames(3);
        // A member entered twice would make 6 steps in these 3 frames.
        EXPECT_EQ(c.ticks - before, 3);
        EXPECT_EQ(MonoUpdater::Instance().monoUpdateables.Count(), 1u);
        // Destroying the object empties the list, which lets the next case expect a count of
        // exactly 1 again.
        engine::DestroyImmediate(c.gameObject());
        EXPECT_EQ(MonoUpdater::Instance().monoUpdateables.Count(), 0u);
    }
}

TEST_F(TickListTest, DisabledMemberIsNotStepped) {
    Counter& c = Make();
    Frames(2);
    c.SetEnabled(false);
    const int before = c.ticks;
    Frames(3);
    EXPECT_EQ(c.ticks, before);
}

TEST_F(TickListTest, PassesRunInJoiningOrderAndKeepItAfterLeavers) {
    Make(1);
    Counter& two = Make(2);
    Make(3);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
    two.SetEnabled(false);
    // Member 4 joins while 2 is out, so 2 comes back behind it: 1, 3, 4, 2 and not its old second
    // place.
    Make(4);
    two.SetEnabled(true);
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 3, 4, 2}));
}

TEST_F(TickListTest, LeaverMidPassIsSkippedAndJoinerStartsNextPass) {
    Counter& first = Make(1);
    Counter& second = Make(2);
    Counter* joiner = nullptr;
    Frames(1);
    first.onTick = [&] {
        second.SetEnabled(false);
        // The guard keeps it to one joiner however often the callback runs. The new member is made
        // while the list is being walked, which is the case under test.
        if (!joiner) joiner = &Make(3);
    };
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1}));  // the leaver is not stepped, the joiner waits
    // Without the callback, the next pass shows the settled list: 1 and the joiner 3, while 2
    // stays disabled.
    first.onTick = nullptr;
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 3}));
}

TEST_F(TickListTest, MemberDestroyedByAnotherMidPassIsNotStepped) {
    Counter& first = Make(1);
    Make(2);
    Make(3);
    Frames(1);
    first.onTick = [&] {
        // DestroyImmediate removes the object during the pass instead of after it. Member 3 must
        // still get its step although the entry before it has gone.
        if (GameObject* g = GameObject::Find("counter2")) engine::DestroyImmediate(*g);
    };
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 3}));
}

TEST_F(TickListTest, ThrowingMemberIsLoggedAndTheOthersAreStillStepped) {
    // The id is traced before the throw, so 1 shows up in both frames. Its second appearance
    // proves that a throw does not remove the member from the list.
    Make(1).onTick = [] { throw std::runtime_error("tick failed"); };
    Make(2);
    Frames(2);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 1, 2}));
    // One exception is logged for each of the two frames.
    EXPECT_EQ(CountLogs(engine::LogType::Exception), 2);
}

TEST_F(TickListTest, FixedMembersStepOncePerFixedStep) {
    FixedCounter& c = GameObject::Create("fixed").AddComponent<FixedCounter>();
    // The test has not called Instance(), so adding the member alone must have made the updater.
    EXPECT_TRUE(MonoFixedUpdater::InstanceExists());
    Frames(1, 0.02f);
    const int before = c.ticks;
    runtime->Step(0.04f);  // two fixed steps of 0.02
    EXPECT_EQ(c.ticks - before, 2);
    c.SetEnabled(false);
    c.SetEnabled(true);
    // One more fixed step brings the total from 2 to 3. A second entry left by the toggle would
    // bring it to 4.
    runtime->Step(0.02f);
    EXPECT_EQ(c.ticks - before, 3);
}

TEST_F(TickListTest, ClosingSceneMakesNoUpdater) {
    // Either the updater or its last member may be torn down first.
    const std::pair<const char*, engine::SceneBuilder> cases[] = {
        {"updater first", [](engine::Scene&) {
             // Asking for both updaters before any member exists puts them first in creation
             // order. In the other case the members bring them into being.
             MonoUpdater::Instance();
             MonoFixedUpdater::Instance();
             GameObject::Create("member").AddComponent<Counter>();
             GameObject::Create("fixed").AddComponent<FixedCounter>();
         }},
        {"member first", [](engine::Scene&) {
             GameObject::Create("member").AddComponent<Counter>();
             GameObject::Create("fixed").AddComponent<FixedCounter>();
         }},
    };
    for (const auto& [name, builder] : cases) {
        SCOPED_TRACE(name);
        Load(std::string("Ticking ") + name, builder);
        Frames(1);
        // Without this check the later absence of an updater would prove nothing, since it might
        // not have existed at all.
        ASSERT_TRUE(MonoUpdater::InstanceExists());
        // Emptying the log here limits the warning count to what the scene change itself writes.
        logs.clear();
        // Members leave their list while the old scene closes. If leaving asked for the instance
        // after the updater had gone, a new one would appear and the checks below would find it.
        Load(std::string("Quiet ") + name, [](engine::Scene&) {});
        EXPECT_FALSE(MonoUpdater::InstanceExists());
        EXPECT_FALSE(MonoFixedUpdater::InstanceExists());
        EXPECT_EQ(GameObject::Find("MonoUpdater"), nullptr);
        EXPECT_EQ(GameObject::Find("MonoFixedUpdater"), nullptr);
        EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    }
}

TEST_F(TickListTest, PersistentMemberRejoinsTheNextScenesUpdaterWhenEnabledAgain) {
    Counter& c = Make();
    // The member outlives the scene but its updater does not, so it stays enabled without being in
    // a live list.
    engine::DontDestroyOnLoad(c.gameObject());
    Frames(1);
    Load("Next", [](engine::Scene&) {});
    const int before = c.ticks;
    Frames(2);
    EXPECT_EQ(c.ticks, before);  // the old updater ended with its scene
    // Switching off and on makes the member join again, and joining is what brings it to the new
    // scene's updater.
    c.SetEnabled(false);
    c.SetEnabled(true);
    Frames(2);  // the new updater starts in the frame after it was made
    EXPECT_GE(c.ticks - before, 1);
    Frames(1);
    EXPECT_EQ(MonoUpdater::Instance().monoUpdateables.Count(), 1u);
}

TEST_F(TickListTest, RoutinesStartedThroughAMemberRunOnTheUpdater) {
    int steps = 0;
    // The counter is passed as a parameter, which the coroutine frame copies. A capture would live
    // in the lambda object and be lost if the routine outlived it.
    auto routine = [](int* n) -> engine::Routine {
        for (;;) {
            ++*n;
            co_await engine::NextFrame();
        }
    };
    Counter& c = Make();
    engine::RoutineHandle h = c.StartRoutine(routine(&steps));
    Frames(2);
    // One step at the start and one in each of the two frames make 3.
    EXPECT_EQ(steps, 3);
    c.gameObject().SetActive(false);  // the host is the updater, not the member
    Frames(1);
    EXPECT_EQ(steps, 4);
    // The routine loops without end, so it has to be stopped by its handle. The call is static and
    // needs no member, whose object is inactive by now.
    Quenth::MonoUpdateable::StopIndependentRoutine(h);
    Frames(1);
    EXPECT_EQ(steps, 4);
}
