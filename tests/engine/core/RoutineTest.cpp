/*
 * Runs coroutine routines on a Host component and checks the frame in which each wait lets them go
 * on and what ends them. StartRoutine runs the body up to its first wait, and stepping the runtime
 * resumes it from there, so the cases start routines, step frames, then read counters or notes the
 * bodies wrote through pointers. The fixture supplies a booted runtime and the captured log, which
 * is where an uncaught exception shows up. Further cases cover nested routines, throwing
 * conditions and the lifetime of what a condition captures.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

// Each case starts one routine that waits once, and says in which frame it must resume.
struct WaitCase {
    const char* name;
    // A factory instead of a ready Wait, so the wait is built inside the routine, after the case
    // has set up its runtime, time scale and flag.
    std::function<Wait()> wait;
    float timeScale;
    int expectedFrame;  // frame (1-based, counted from the start) in which the routine goes on; -1 never
};

// The function object is taken by value because the coroutine frame keeps parameters across the
// wait. The result is the absolute frame count, which the caller turns into a distance by
// subtracting its own start frame.
Routine WaitOnce(std::function<Wait()> make, std::int64_t* resumedAt) {
    co_await make();
    *resumedAt = Time::frameCount();
}

class Routines : public atoll_test::RuntimeFixture {};

}  // namespace

TEST_F(Routines, EachWaitResumesInTheExpectedFrame) {
    // With steps of 0.1 s, 0.25 s is passed in the third frame (0.1, 0.2, 0.3). At half speed each
    // frame adds 0.05 s, so the same wait takes five, and at scale 0 scaled time never advances
    // while real time still needs three.
    const float dt = 0.1f;
    bool flag = false;
    const WaitCase cases[] = {
        {"next frame", [] { return NextFrame(); }, 1.0f, 1},
        {"zero seconds takes a frame", [] { return Seconds(0.0f); }, 1.0f, 1},
        {"scaled 0.25 s", [] { return Seconds(0.25f); }, 1.0f, 3},
        {"scaled at time scale 0 never", [] { return Seconds(0.25f); }, 0.0f, -1},
        {"real 0.25 s at time scale 0", [] { return RealSeconds(0.25f); }, 0.0f, 3},
        {"scaled at half speed", [] { return Seconds(0.25f); }, 0.5f, 5},
        {"end of frame is the same frame's end", [] { return EndOfFrame(); }, 1.0f, 1},
        {"until, checked from the next frame", [&] { return Until([&] { return flag; }); }, 1.0f, 4},
        {"while", [&] { return While([&] { return !flag; }); }, 1.0f, 4},
        {"next fixed step", [] { return NextFixedStep(); }, 1.0f, 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old runtime goes first: make_unique alone would build the new one while the old
        // still lived, and static calls such as GameObject::Create name no runtime to act on.
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        // A new runtime has a new world, so the scene the fixture registered has to be registered
        // again before Boot can find it.
        runtime->world().RegisterScene("Empty", [](Scene&) {});
        runtime->Boot("Empty");
        Time::SetTimeScale(c.timeScale);
        // The previous case left the flag true from its fourth step; without the reset the "until"
        // and "while" waits would be satisfied at once.
        flag = false;
        std::int64_t resumedAt = -1;
        auto& host = GameObject::Create("host").AddComponent<Host>();
        // Read before the start call, so a routine that resumes in the first step reports base + 1
        // and the difference is 1.
        std::int64_t base = Time::frameCount();
        host.StartRoutine(WaitOnce(c.wait, &resumedAt));
        EXPECT_EQ(resumedAt, -1) << "a wait never resumes during the start call";
        // Eight steps go past the largest expected frame, 5, so the case that must never resume
        // has time to prove it.
        for (int f = 1; f <= 8; ++f) {
            // Set ahead of the fourth step: the condition is false in steps 1 to 3 and lets the
            // routine go on in step 4.
            if (f == 4) flag = true;
            runtime->Step(dt);
        }
        EXPECT_EQ(resumedAt == -1 ? -1 : resumedAt - base, c.expectedFrame);
    }
}

TEST_F(Routines, StartingRunsToTheFirstWaitAndNestedRoutinesReturnToTheirCaller) {
    std::vector<std::string> steps;
    // Static functions with pointer parameters keep what a coroutine uses in its own frame, with
    // no closure object that must outlive it.
    struct Local {
        static Routine Child(std::vector<std::string>* s) {
            s->push_back("child begins");
            co_await NextFrame();
            s->push_back("child ends");
        }
        static Routine Parent(std::vector<std::string>* s) {
            s->push_back("parent begins");
            co_await Child(s);
            s->push_back("parent goes on");
        }
    };
    auto& host = GameObject::Create("host").AddComponent<Host>();
    host.StartRoutine(Local::Parent(&steps));
    // The start call goes through the parent into the child and stops at the child's wait, so both
    // have begun before a frame has run.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins"}));
    // One frame covers the child's end and the parent's continuation; returning from a nested
    // routine costs no extra frame.
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent goes on"}));
}

TEST_F(Routines, RoutineEndsWithItsHostsDeactivationOrDestruction) {
    int ticks = 0;
    struct Local {
        static Routine Forever(int* t) {
            for (;;) {
                co_await NextFrame();
                ++*t;
            }
        }
    };
    auto& go = GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    host.StartRoutine(Local::Forever(&ticks));
    Frames(2);
    // The start call itself adds nothing, since the increment follows the wait; two frames give
    // two ticks.
    EXPECT_EQ(ticks, 2);
    host.SetEnabled(false);  // a disabled component keeps its routines
    Frames(1);
    EXPECT_EQ(ticks, 3);
    go.SetActive(false);
    // Activating the object again does not bring the routine back, so the count stays at 3 through
    // the next two frames.
    go.SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 3);

    auto& other = GameObject::Create("other").AddComponent<Host>();
    other.StartRoutine(Local::Forever(&ticks));
    // Destroy takes effect at the end of the frame, so the first of the three frames below still
    // ticks once, from 3 to 4.
    Destroy(other.gameObject());
    Frames(3);
    EXPECT_EQ(ticks, 4) << "it still runs in the frame whose end destroys its host";
    // Zero covers both hosts: the routine ended by deactivation has left the list as well as the
    // one whose host was destroyed.
    EXPECT_EQ(runtime->world().routines().Count(), 0u);
}

TEST_F(Routines, StopByHandleAndExceptionEndsOnlyThatRoutine) {
    int a = 0, b = 0;
    struct Local {
        static Routine Count(int* n) {
            for (;;) {
                co_await NextFrame();
                ++*n;
            }
        }
        static Routine Throws() {
            co_await NextFrame();
            throw std::runtime_error("routine failed");
        }
    };
    auto& host = GameObject::Create("host").AddComponent<Host>();
    RoutineHandle ha = host.StartRoutine(Local::Count(&a));
    host.StartRoutine(Local::Count(&b));
    // Throws in the same frame in which both counters first tick; the frame must finish and log
    // the exception once.
    host.StartRoutine(Local::Throws());
    Frames(1);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    // The first counter has ticked once and stops there, while the second goes on through two more
    // frames to 3.
    host.StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(Routines, AThrowingConditionEndsOnlyItsRoutine) {
    struct Local {
        static Routine Count(int* n) {
            for (;;) {
                co_await NextFrame();
                ++*n;
            }
        }
        // Writes its note only if the wait ends normally, so an empty note afterwards shows that
        // the exception left through the co_await.
        static Routine WaitOn(Wait wait, std::string* note) {
            co_await std::move(wait);
            *note = "went on";
        }
        static Routine Catches(std::string* note) {
            try {
                // The condition is called by the runtime during a frame, yet its exception
                // surfaces at this co_await, where the routine's own try block can catch it.
                co_await Until([]() -> bool { throw std::runtime_error("caught"); });
            } catch (const std::runtime_error& e) {
                *note = e.what();
            }
        }
        static Routine Caller(std::string* note) {
            try {
                // WaitOn does not catch, so its exception passes to the routine awaiting it and is
                // caught here, which is why it adds nothing to the log.
                co_await WaitOn(While([]() -> bool { throw std::runtime_error("nested"); }), note);
            } catch (const std::runtime_error& e) {
                *note = std::string("caller: ") + e.what();
            }
        }
    };
    auto& host = GameObject::Create("host").AddComponent<Host>();
    int ticks = 0;
    std::string until, whileNote, caught, caller;
    host.StartRoutine(Local::Count(&ticks));
    host.StartRoutine(Local::WaitOn(Until([]() -> bool { throw std::runtime_error("until"); }), &until));
    // Throws an int, which has no what(), to check that an exception outside std::exception is
    // contained and logged too.
    host.StartRoutine(Local::WaitOn(While([]() -> bool { throw 7; }), &whileNote));
    host.StartRoutine(Local::Catches(&caught));
    host.StartRoutine(Local::Caller(&caller));
    Frames(3);
    EXPECT_EQ(ticks, 3) << "the other routines and the frame go on";
    EXPECT_EQ(until, "");
    EXPECT_EQ(whileNote, "");
    EXPECT_EQ(caught, "caught");
    EXPECT_EQ(caller, "caller: nested");
    EXPECT_EQ(CountLogs(LogType::Exception), 2);  // the two uncaught ones, once each
    // Just the counter is left; the four routines that waited on throwing conditions have ended,
    // whether they caught the exception or not.
    EXPECT_EQ(runtime->world().routines().Count(), 1u);
}

namespace {
// Asks whether the call would compile, without making it. A plain F stands for a temporary and F&
// for a named object, because std::forward keeps that difference.
template <class F>
constexpr bool CanWaitOn = requires(F&& f) { Until(std::forward<F>(f)); };
}  // namespace

TEST_F(Routines, AConditionThatOwnsItsCapturesIsPassedByNameAndFreedOnce) {
    auto token = std::make_shared<int>(0);
    auto owning = [token] { return *token > 0; };
    int flag = 0;
    auto borrowing = [&flag] { return flag > 0; };
    // GCC 12 destroys a lambda temporary of a co_await expression twice: one that owns what it
    // captured is refused as a temporary, and taken by name.
    static_assert(!CanWaitOn<decltype(owning)>);
    static_assert(CanWaitOn<decltype(owning)&>);
    // This closure holds only a reference, so it is accepted even as a temporary.
    static_assert(CanWaitOn<decltype(borrowing)>);
    static_assert(CanWaitOn<std::function<bool()>>);

    struct Local {
        static Routine Wait(std::shared_ptr<int> t, int* resumed) {
            // A named local lives in the coroutine frame, so the condition and its share of the
            // token last as long as the wait does.
            auto ready = [t] { return *t > 0; };
            co_await Until(ready);
            ++*resumed;
        }
    };
    int resumed = 0;
    // Two at this point, the token itself and the copy inside the owning closure; the routines'
    // copies come on top and must be gone at the end.
    const long before = token.use_count();
    auto& ends = GameObject::Create("ends").AddComponent<Host>();
    auto& dies = GameObject::Create("dies").AddComponent<Host>();
    ends.StartRoutine(Local::Wait(token, &resumed));
    dies.StartRoutine(Local::Wait(token, &resumed));
    Frames(1);
    EXPECT_GT(token.use_count(), before);
    // Drops a suspended routine without resuming it; its parameter and closure still have to
    // release their shares.
    DestroyImmediate(dies.gameObject());  // destroyed while it waits
    *token = 1;
    Frames(1);
    // Exactly 1: a routine that had outlived its destroyed host would have seen the token turn
    // positive too and made it 2.
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(token.use_count(), before) << "every copy the routines held is released exactly once";
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndRunsNothing) {
    bool ran = false;
    struct Local {
        static Routine Mark(bool* r) {
            *r = true;
            // Makes the function a coroutine although it never waits, so calling it creates a
            // routine instead of running the body.
            co_return;
        }
    };
    auto& go = GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    go.SetActive(false);
    // The returned handle tests false when nothing was started. The routine object had already
    // been created for the call, and its body must still not run.
    EXPECT_FALSE(host.StartRoutine(Local::Mark(&ran)));
    EXPECT_FALSE(ran);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}
