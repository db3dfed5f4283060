// Delayed actions on the persistent routine host, the object pool, the collection helpers and
// the timed-process record.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "foundation/core/CollectionExt.h"
#include "foundation/core/SceneObjectPool.h"
#include "foundation/core/TimeProcess.h"
#include "foundation/core/Updater.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::GameObject;
using Quenth::SceneObjectPool;
using Quenth::Updater;

namespace {

// Adds scene switching to the runtime fixture, for tests of what outlives a scene.
class HelpersTest : public atoll_test::RuntimeFixture {
protected:
    void Load(const std::string& name) {
        // Registers an empty scene only the first time, so a test may load the same name again.
        if (!runtime->world().HasScene(name)) runtime->world().RegisterScene(name, [](engine::Scene&) {});
        ASSERT_TRUE(runtime->world().LoadSceneNow(name));
    }
};

}  // namespace

TEST_F(HelpersTest, DoDelayedWithNoDelayRunsInALaterFrame) {
    int calls = 0;
    Updater::DoDelayed([&] { ++calls; }, 0.0f);
    // Even with zero delay the action must not run inside DoDelayed itself, so callers can finish
    // their own work first.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // Further frames show that the action is dropped after running and does not repeat.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelpersTest, DoDelayedWaitsScaledTimeAndGoesOnAcrossSceneChanges) {
    int calls = 0;
    Updater::DoDelayed([&] { ++calls; }, 0.5f);
    Frames(10);  // 1/6 s
    Load("Elsewhere");
    Frames(10);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(calls, 0);  // scaled time stands still
    engine::Time::SetTimeScale(1.0f);
    // Frames last 1/60 s. The 20 frames before the pause give 0.33 s, the 30 paused ones add
    // nothing, and these 12 bring the total to 0.53 s, past the 0.5 s delay.
    Frames(12);
    EXPECT_EQ(calls, 1);
}

TEST_F(HelpersTest, DelayedActionOnADestroyedTargetSeesItAbsent) {
    // A Ref can be asked whether its object still exists, which a plain pointer cannot. It is
    // captured by value below, so the action holds its own handle.
    engine::Ref<GameObject> target(GameObject::Create("target"));
    bool ran = false;
    // Starts as true, so a false at the end proves that the action looked and found the target
    // gone.
    bool sawTarget = true;
    Updater::DoDelayed([&, target] {
        ran = true;
        sawTarget = static_cast<bool>(target);
        if (target) target->SetName("touched");
    }, 0.1f);
    Load("Next");  // the target ends with its scene
    // Ten frames are about 0.17 s, enough for the 0.1 s delay. The action runs although its target
    // has gone, so it must test the Ref itself.
    Frames(10);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(sawTarget);
}

TEST_F(HelpersTest, EmptyAndThrowingDelayedActionsDoNotStopTheHost) {
    // All three actions are due in the same frame. The last one counts only if neither the empty
    // nor the throwing one stops the host.
    Updater::DoDelayed(nullptr, 0.0f);
    Updater::DoDelayed([] { throw std::runtime_error("late"); }, 0.0f);
    int calls = 0;
    Updater::DoDelayed([&] { ++calls; }, 0.0f);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // Only the thrown error is logged. The empty action passes without an exception.
    EXPECT_EQ(CountLogs(engine::LogType::Exception), 1);
}

TEST_F(HelpersTest, PoolReusesReleasedInstancesOldestFirst) {
    // Counts runs of the template's build step, which tells a new instance from a reused one.
    int built = 0;
    engine::Template shot{"Shot", [&](GameObject& root) {
                              ++built;
                              GameObject::Create("trail", root.transform());
                          }};
    SceneObjectPool& pool = SceneObjectPool::Instance();
    GameObject& a = pool.Get(shot);
    GameObject& b = pool.Get(shot);
    EXPECT_EQ(built, 2);  // nothing idle: both instantiated
    EXPECT_NE(&a, &b);

    GameObject& holder = GameObject::Create("holder");
    // Gives the instance a parent first, so the check below shows that Release detaches it. Left
    // there, it would be destroyed along with its holder.
    a.transform().SetParent(&holder.transform());
    pool.Release(a, shot);
    pool.Release(b, shot);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(a.transform().parent(), nullptr);  // back at the root
    EXPECT_EQ(pool.IdleCount(shot), 2u);

    // Instances come back in release order, a before b, as from a queue.
    EXPECT_EQ(&pool.Get(shot), &a);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(&pool.Get(shot), &b);
    EXPECT_EQ(built, 2);
    // Both parked instances are in use again, so the pool is empty and has to build a third.
    pool.Get(shot);
    EXPECT_EQ(built, 3);
}

TEST_F(HelpersTest, PoolSkipsAnInstanceDestroyedWhileParked) {
    int built = 0;
    engine::Template shot{"Shot", [&](GameObject&) { ++built; }};
    SceneObjectPool& pool = SceneObjectPool::Instance();
    GameObject& a = pool.Get(shot);
    pool.Release(a, shot);
    // The pool still has an entry for this instance, but the object is gone. Get must pass over
    // the dead entry and build a new one, hence two builds.
    engine::DestroyImmediate(a);
    GameObject& again = pool.Get(shot);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(HelpersTest, PoolFindsInstancesThroughCopiesOfTheirTemplate) {
    engine::Template shot{"Shot", [](GameObject& root) { GameObject::Create("trail", root.transform()); }};
    SceneObjectPool& pool = SceneObjectPool::Instance();
    const engine::Template handedOut = shot;  // as the catalogues hand templates out
    GameObject& a = pool.Get(handedOut);
    // The temporary copy dies at the end of this statement, so the pool cannot find the instance
    // again by the address of the template it was released under.
    pool.Release(a, engine::Template(shot));  // released under a temporary copy
    EXPECT_EQ(pool.IdleCount(shot), 1u);
    const engine::Template again = handedOut;
    EXPECT_EQ(&pool.Get(again), &a);
}

TEST_F(HelpersTest, PoolNeverHandsOutAnInstanceOfAnotherTemplateAtTheSameAddress) {
    SceneObjectPool& pool = SceneObjectPool::Instance();
    // An optional keeps its value inside itself, so the second template is built at the very
    // address of the first.
    std::optional<engine::Template> slot;  // one storage place, two templates in turn
    slot.emplace(engine::Template{"Arrow", [](GameObject&) {}});
    GameObject& arrow = pool.Get(*slot);
    pool.Release(arrow, *slot);
    slot.reset();
    slot.emplace(engine::Template{"Bomb", [](GameObject&) {}});
    // A pool that used the address as its key would report the parked arrow here and hand it out
    // as a bomb.
    EXPECT_EQ(pool.IdleCount(*slot), 0u);
    GameObject& bomb = pool.Get(*slot);
    EXPECT_NE(&bomb, &arrow);
    EXPECT_EQ(bomb.name(), "Bomb");
}

TEST(CollectionExtTest, PopTakesOnlyIndicesInsideTheList) {
    struct Case {
        int index;
        bool taken;
        int element;
        std::vector<int> left;
    };
    const Case cases[] = {
        {-1, false, 0, {4, 5, 6}},
        {0, true, 4, {5, 6}},
        {2, true, 6, {4, 5}},
        {3, false, 0, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<int> list{4, 5, 6};
        // Starts at a value that no case expects, so the misses prove that Pop overwrites the
        // output with a default: 0 here, and "" for the string below.
        int element = 99;
        EXPECT_EQ(Utility::CollectionExt::Pop(list, c.index, element), c.taken);
        EXPECT_EQ(element, c.element);
        EXPECT_EQ(list, c.left);
    }
    std::vector<std::string> empty;
    std::string text = "x";
    EXPECT_FALSE(Utility::CollectionExt::Pop(empty, 0, text));
    EXPECT_EQ(text, "");
}

TEST(CollectionExtTest, ForEachEnumeratesEvenWithAnEmptyAction) {
    // A range that counts how far it was walked.
    struct Walked {
        std::vector<int> items{1, 2, 3};
        // Mutable because begin() is const and gives the iterator a const pointer, through which
        // the steps are still counted.
        mutable int steps = 0;
        // Has just the three operations that a range-based for loop needs. Counting in ++ records
        // the steps taken even when no element is used.
        struct It {
            const Walked* w;
            std::size_t i;
            int operator*() const { return w->items[i]; }
            It& operator++() {
                ++w->steps;
                ++i;
                return *this;
            }
            bool operator!=(const It& o) const { return i != o.i; }
        };
        It begin() const { return {this, 0}; }
        It end() const { return {this, items.size()}; }
    };
    Walked walked;
    // Calling an empty std::function would throw bad_function_call. ForEach has to skip the call
    // but still walk the three items.
    Utility::CollectionExt::ForEach(walked, std::function<void(int)>());
    EXPECT_EQ(walked.steps, 3);
    int sum = 0;
    Utility::CollectionExt::ForEach(walked, [&](int v) { sum += v; });
    EXPECT_EQ(sum, 6);
    void (*none)(int) = nullptr;
    Utility::CollectionExt::ForEach(walked, none);
    // Steps add up over the three walks of three items, so 9 shows that the null function pointer
    // did not cut the last walk short.
    EXPECT_EQ(walked.steps, 9);
}

TEST(TimeProcessTest, ReportsOnlyTheSecondsFieldOfWhatIsLeft) {
    auto clock = std::make_shared<engine::FakeWallClock>(1'767'268'800'000'000, 3600);
    engine::Clock::SetWall(clock);
    // Made after the fake clock is in place, because the cases below count their elapsed time from
    // this moment.
    Quenth::TimeProcess process;
    process.duration = 75.0f;
    process.processType = Quenth::ProcessType::Upgrade;
    struct Case {
        double elapsed;
        float left;
    };
    // The result is the remainder after whole minutes, not the full time left. At 0 s elapsed, 75
    // s are left and 15 is reported; at 16 s, 59 are left. Overtime keeps its sign: 136 s elapsed
    // leaves -61, reported as -1.
    const Case cases[] = {{0, 15.0f}, {10, 5.0f}, {15, 0.0f}, {16, 59.0f}, {80, -5.0f}, {135, 0.0f}, {136, -1.0f}};
    double at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Elapsed times are absolute while the clock moves in steps, so only the difference is
        // added. The cases must stay in rising order.
        clock->AdvanceSeconds(c.elapsed - at);
        at = c.elapsed;
        EXPECT_FLOAT_EQ(process.TimeUntilCompletion(), c.left);
    }
    // The clock is process-wide, so the fake one has to be removed or later tests would read a
    // time that stands still.
    engine::Clock::SetWall(nullptr);
}
