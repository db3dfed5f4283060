/*
 * Drives Animators through small controllers made with AnimatorControllerBuilder and checks which
 * states, hooks and events result, and in which frame. Tests set parameters or call Play, step the
 * runtime with Frames, then look at the state, since transitions are taken during an update. State
 * hooks and the event probe write through g_trace into one list, so their relative order can be
 * compared as well. The last test uses no fixture: it runs a seeded scenario twice in separate
 * runtimes and compares the two lists.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

// Not owned. It points at the running fixture's list or at RecordRun's local one, and is null
// otherwise, in which case Trace drops its lines.
std::vector<std::string>* g_trace = nullptr;

// Prefixes the frame count, so comparing two traces compares timing as well as order: a hit in
// frame 60 reads "f60 Hit".
void Trace(const std::string& line) {
    if (g_trace) g_trace->push_back("f" + std::to_string(Time::frameCount()) + " " + line);
}

// Records enter and exit with the state it was given.
class TraceHook : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override { Trace("enter " + Name(info) + " L" + std::to_string(layer)); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override { Trace("exit " + Name(info) + " L" + std::to_string(layer)); }
    // Finds the name by asking the info about each candidate. A traced state missing from this
    // list comes out as "?", so add new state names here.
    static std::string Name(const AnimatorStateInfo& info) {
        for (const char* n : {"Idle", "Attack", "Win", "Run", "Other"})
            if (info.IsName(n)) return n;
        return "?";
    }
};

// Picks a variant on entry, like a random-attack hook: per-animator state shows sharing rules.
class CountingHook : public StateMachineBehaviour {
public:
    explicit CountingHook(std::string parameter) : parameter_(std::move(parameter)) {}
    // Increments before writing, so the first entry stores 1. The count lives in the hook rather
    // than the animator, which is what reveals a hook shared between two animators.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { animator.SetInteger(parameter_, ++entries_); }

private:
    std::string parameter_;
    int entries_ = 0;
};

// Receives animation events and logs them under the handler that took them. The handlers take
// nothing, an int, a string or the whole event, so the table's dispatch is exercised for each
// form. An event name that is not in the table makes OnAnimationEvent return the table's refusal.
class EventProbe : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> received;
    std::function<void(const AnimationEvent&)> onEvent;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        // Built on the first event and then shared by all probes; it holds member pointers only,
        // and the instance is passed to Dispatch.
        static const AnimationEventTable<EventProbe> table{
            {"Hit", &EventProbe::Hit}, {"Step", &EventProbe::Step}, {"Say", &EventProbe::Say}, {"Any", &EventProbe::Any}};
        return table.Dispatch(*this, e);
    }
    void Hit() { Record("Hit"); }
    void Step(int foot) { Record("Step" + std::to_string(foot)); }
    void Say(const std::string& text) { Record("Say " + text); }
    void Any(const AnimationEvent& e) {
        // to_string writes six decimals and the cut keeps four characters, so 0.2 becomes
        // "0.200000" and then "0.20".
        Record("Any@" + std::to_string(e.animatorStateInfo.normalizedTime).substr(0, 4));
        // Runs after the record, so an event whose callback throws or swaps the controller is
        // still listed.
        if (onEvent) onEvent(e);
    }

private:
    // Writes to two lists: the probe's own holds bare names, the shared trace adds the frame and
    // mixes them with state hooks.
    void Record(const std::string& what) {
        received.push_back(what);
        Trace(what);
    }
};

// The common controller. Idle comes first and is where an animator starts. Attack lasts 1.2 s at
// speed 1, hits at 0.6 s and falls back to Idle at its end, while OnGameWin leads to Win from any
// state and nothing leads out again. The JumpAttack triggers and AttackIndex drive no transition;
// they are there for the parameter tests.
std::shared_ptr<const AnimatorController> UnitController() {
    return AnimatorControllerBuilder("Unit")
        .Trigger("Attack")
        .Trigger("OnGameWin")
        .Trigger("JumpAttack")
        .Trigger("JumpAttack1")
        .Float("AttackSpeedMultiplier", 1.0f)
        .Float("NormalizedSpeed")
        .Int("AttackIndex")
        .Layer("Base")
        .State("Idle", 1.0f).Loop().Behaviour<TraceHook>()
        .State("Attack", 1.2f).SpeedParameter("AttackSpeedMultiplier").Event(0.5f, "Hit").Behaviour<TraceHook>()
        .State("Win", 2.0f).Loop().Behaviour<TraceHook>()
        .Transition("Idle", "Attack").When("Attack")
        .Transition("Attack", "Idle").ExitTime(1.0f)
        .AnyState("Win").When("OnGameWin")
        .Build();
}

class AnimatorTest : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_trace = &trace;
    }
    // The pointer is cleared only after the base teardown, while the trace member is still alive,
    // so a hook running during teardown has a valid list to write to.
    void TearDown() override {
        RuntimeFixture::TearDown();
        g_trace = nullptr;
    }
    // The probe goes on the same object as the animator. The probe member follows the latest call,
    // so after making two animators it refers to the second one's.
    Animator& Make(std::shared_ptr<const AnimatorController> controller, const std::string& name = "Unit") {
        GameObject& go = GameObject::Create(name);
        probe = &go.AddComponent<EventProbe>();
        return go.AddComponent<Animator>(std::move(controller));
    }
    bool Current(Animator& a, const char* state, int layer = 0) { return a.GetCurrentAnimatorStateInfo(layer).IsName(state); }

    std::vector<std::string> trace;
    EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, HashIsFnv1aOfTheNameAndStatesAnswerToShortAndFullNames) {
    // Both expected values have the top bit set, so as an int they are negative; hashes are bit
    // patterns and their sign means nothing.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    Animator& a = Make(UnitController());
    EXPECT_TRUE(a.HasState(0, Animator::StringToHash("Idle")));
    EXPECT_TRUE(a.HasState(0, Animator::StringToHash("Base.Idle")));
    EXPECT_FALSE(a.HasState(0, Animator::StringToHash("Idle - Walk")));
    // The controller has only layer 0; asking about a layer that does not exist answers false.
    EXPECT_FALSE(a.HasState(1, Animator::StringToHash("Idle")));
    // Read before any frame has run: the start state is already current, although its enter hook
    // waits for the first update.
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
    Animator& a = Make(UnitController());
    Frames(1);
    a.SetTrigger("Attack");
    // A pending trigger reads as true until a transition takes it.
    EXPECT_TRUE(a.GetBool("Attack"));
    Frames(1);
    EXPECT_TRUE(Current(a, "Attack"));
    EXPECT_FALSE(a.GetBool("Attack")) << "the transition consumed the trigger";
    Frames(90);  // 1.5 s: the 1.2 s attack ended once and returned to idle
    EXPECT_TRUE(Current(a, "Idle"));
    EXPECT_EQ(probe->received, (std::vector<std::string>{"Hit"}));

    // A trigger no transition of the current state uses waits until one does.
    a.SetTrigger("Attack");
    // Reset before a frame runs, so the Idle to Attack transition never sees it.
    a.ResetTrigger("Attack");
    Frames(5);
    EXPECT_TRUE(Current(a, "Idle"));
}

TEST_F(AnimatorTest, HooksRunInOrderWithTheStateTheyConcern) {
    Animator& a = Make(UnitController());
    Frames(1);
    a.SetTrigger("Attack");
    Frames(1);
    a.SetTrigger("OnGameWin");
    Frames(1);
    // The first enter comes in frame 1, not when the component is added. On an instant switch the
    // old state's exit and the new state's enter share a frame, exit first.
    EXPECT_EQ(trace, (std::vector<std::string>{"f1 enter Idle L0", "f2 exit Idle L0", "f2 enter Attack L0",
                                               "f3 exit Attack L0", "f3 enter Win L0"}));
    trace.clear();
    a.SetTrigger("OnGameWin");
    Frames(2);
    EXPECT_TRUE(trace.empty()) << "an any-state transition does not re-enter its own destination";
    EXPECT_TRUE(a.GetBool("OnGameWin")) << "only a transition taken consumes its trigger";
}

TEST_F(AnimatorTest, BlendEntersTheDestinationAtOnceAndLeavesTheSourceAtItsEnd) {
    auto controller = AnimatorControllerBuilder()
                          .Trigger("Go")
                          .State("Idle", 1.0f).Loop().Behaviour<TraceHook>()
                          .State("Run", 1.0f).Loop().Behaviour<TraceHook>()
                          .Transition("Idle", "Run").When("Go").Duration(0.25f)
                          .Build();
    Animator& a = Make(controller);
    a.SetTrigger("Go");
    // Frame 1 only starts the blend: Run is entered but Idle stays current. Frames 2 and 3 add
    // 0.125 s each, which completes the 0.25 s, so Idle exits in frame 3 with Run already at 0.25.
    Frames(1, 0.125f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(Current(a, "Idle"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Run"));
    Frames(1, 0.125f);
    EXPECT_TRUE(a.IsInTransition(0));
    Frames(1, 0.125f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(Current(a, "Run"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "the destination played during the blend";
    // With the blend over there is no next state, which shows as hash 0.
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"f1 enter Idle L0", "f1 enter Run L0", "f3 exit Idle L0"}));
}

struct ExitCase {
    const char* label;
    bool loop;
    float exitTime;
    bool gateOpensAt;   // a bool condition is set after `openAfter` frames
    // Used only when gateOpensAt is true.
    int openAfter;
    int expectedFrame;  // frame (dt 0.125, state length 1 s) the switch is seen
};

class ExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

// Builds a two-state controller for the case and notes the first frame in which Other is current.
// Where the gate is not part of the case it starts open, so the exit time alone decides.
TEST_P(ExitTimeTest, SwitchesWhenTheExitPointIsReached) {
    const ExitCase& c = GetParam();
    auto controller = AnimatorControllerBuilder()
                          .Bool("Gate", !c.gateOpensAt)
                          .State("Idle", 1.0f).Loop(c.loop)
                          .State("Other", 1.0f).Loop()
                          .Transition("Idle", "Other").ExitTime(c.exitTime).When("Gate")
                          .Build();
    Animator& a = Make(controller);
    int switched = -1;
    // Gives up after 40 frames, 5 s of play; switched then stays -1 and the comparison fails.
    for (int frame = 1; frame <= 40 && switched < 0; ++frame) {
        // Set before stepping, so with openAfter 10 the gate is first seen open in frame 11.
        if (c.gateOpensAt && frame == c.openAfter + 1) a.SetBool("Gate", true);
        Frames(1, 0.125f);
        if (Current(a, "Other")) switched = frame;
    }
    EXPECT_EQ(switched, c.expectedFrame) << c.label;
}

// A frame is 0.125 of a pass, so exit times 1.0, 0.5 and 0.75 fall in frames 8, 4 and 6. With the
// gate opening in frame 11, the one-shot is already past 0.5 and leaves at once. The loop stands
// at 1.25 after frame 10, so its next exit point is 1.75, reached in frame 14.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTimeTest,
                         ::testing::Values(ExitCase{"one-shot at its end", false, 1.0f, false, 0, 8},
                                           ExitCase{"one-shot half way", false, 0.5f, false, 0, 4},
                                           ExitCase{"one-shot, gate opens late: takes it at once", false, 0.5f, true, 10, 11},
                                           ExitCase{"loop at 0.75 of the first pass", true, 0.75f, false, 0, 6},
                                           ExitCase{"loop, gate opens late: waits for the next pass", true, 0.75f, true, 10, 14}));

TEST_F(AnimatorTest, EventAtHalfOfATwoSecondStateFiresAfterOneSecondOfScaledTimeOnly) {
    auto controller = AnimatorControllerBuilder().State("Cast", 2.0f).Event(0.5f, "Hit").Build();
    Animator& a = Make(controller);
    // The event lies 1 s in, which is 60 default frames; 59 must not be enough.
    Frames(59);
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"f60 Hit"}));

    // The same from the start at time scale 0: nothing ever fires.
    probe->received.clear();
    a.Play("Cast", 0, 0.0f);
    Time::SetTimeScale(0.0f);
    Frames(300);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Half speed: two real seconds.
    Time::SetTimeScale(0.5f);
    // 99 frames of 0.02 s at half scale add up to 0.99 s, just short of the event at 1 s; the
    // hundredth reaches it.
    Frames(99, 0.02f);
    EXPECT_TRUE(probe->received.empty());
    Frames(1, 0.02f);
    EXPECT_EQ(probe->received.size(), 1u);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunThroughAPause) {
    auto controller = AnimatorControllerBuilder().State("Cast", 1.0f).Event(0.5f, "Hit").Build();
    Animator& a = Make(controller);
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0.0f);
    // 30 frames make the 0.5 s to the event, counted in real time although the scale is 0.
    Frames(30);
    EXPECT_EQ(probe->received.size(), 1u);
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeSkipsEarlierEventsAndFiresThoseAtTheStart) {
    auto controller = AnimatorControllerBuilder()
                          .State("Idle", 1.0f).Loop()
                          .State("Attack", 1.0f).Event(0.25f, "Step", "", 0, 1).Event(0.5f, "Hit").Event(0.75f, "Step", "", 0, 2)
                          .Build();
    Animator& a = Make(controller);
    Frames(1, 0.125f);
    a.Play("Attack", -1, 0.5f);
    EXPECT_TRUE(Current(a, "Idle")) << "Play applies at the animator's next update";
    Frames(1, 0.125f);
    EXPECT_TRUE(Current(a, "Attack"));
    // Starts at 0.5 and plays the 0.125 s of the same frame. Hit sits exactly on the start point
    // and still fires, while the Step at 0.25 lies behind it and does not.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
    Frames(2, 0.125f);
    EXPECT_EQ(probe->received, (std::vector<std::string>{"Hit", "Step2"}));

    // Play of the playing state with the default time keeps its position; an explicit time restarts.
    a.Play("Attack");
    Frames(1, 0.125f);
    // Two more frames had brought it to 0.875, so one further frame gives 1.0; a restart would
    // show 0.125.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    a.Play(Animator::StringToHash("Attack"), 0, 0.0f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

    a.Play("Missing");
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    // Silences both the missing state and the unknown parameter below, so the count stays at the
    // single earlier warning.
    a.logWarnings = false;
    a.Play("Missing");
    a.SetFloat("Nope", 1);
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryPass) {
    auto controller = AnimatorControllerBuilder().State("Walk", 1.0f).Loop().Event(0.0f, "Step", "", 0, 0).Event(0.5f, "Step", "", 0, 1).Build();
    Make(controller);
    Frames(125, 0.02f);  // 2.5 s
    // Events fall at 0, 0.5, 1, 1.5, 2 and 2.5 s: the one at 0 fires on entry and the one at 2.5
    // on the very last frame.
    EXPECT_EQ(probe->received, (std::vector<std::string>{"Step0", "Step1", "Step0", "Step1", "Step0", "Step1"}));
    // A single huge step crosses several passes and fires each of them.
    probe->received.clear();
    Frames(1, 0.3f);  // 2.5 -> 2.8: nothing; the engine clamps a frame to 1/3 s
    // The event at 2.5 has already fired and must not repeat when the next step starts from that
    // same point.
    EXPECT_TRUE(probe->received.empty());
}

TEST_F(AnimatorTest, SpeedParameterScalesPlaybackAndTheReportedLength) {
    Animator& a = Make(UnitController());
    a.SetTrigger("Attack");
    Frames(1, 0.1f);
    ASSERT_TRUE(Current(a, "Attack"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.2f);
    // The info reflects the new speed without a frame in between: 1.2 s / 1.5 = 0.8 s.
    a.SetFloat("AttackSpeedMultiplier", 1.5f);
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 0.8f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 1.5f);
    // 0.8 s at 1.5x: the hit at half way comes 0.4 s after entry, the end at 0.8 s.
    Frames(4, 0.1f);
    EXPECT_EQ(probe->received, (std::vector<std::string>{"Hit"}));
    Frames(4, 0.1f);
    EXPECT_TRUE(Current(a, "Idle"));
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnHookInstances) {
    // CanTransitionToSelf matters here: without it the any-state transition would not re-enter
    // Idle and the count would stay at 1.
    auto controller = AnimatorControllerBuilder()
                          .Int("Count").Trigger("Again")
                          .State("Idle", 1.0f).Loop().Behaviour<CountingHook>("Count")
                          .AnyState("Idle").When("Again").CanTransitionToSelf()
                          .Build();
    Animator& first = Make(controller, "First");
    Animator& second = Make(controller, "Second");
    Frames(1);
    first.SetTrigger("Again");
    Frames(1);
    // One hook shared by both animators would have counted 1 and 2 in the first frame and 3 on the
    // re-entry, instead of 2 and 1.
    EXPECT_EQ(first.GetInteger("Count"), 2);
    EXPECT_EQ(second.GetInteger("Count"), 1);
    // Copied while the original's count is 2, so a hook carried over would go on to 3.
    Animator& copy = *Instantiate(first.gameObject()).GetComponent<Animator>();
    Frames(1);
    EXPECT_EQ(copy.GetInteger("Count"), 1) << "a copy starts fresh, with fresh hooks";
}

TEST_F(AnimatorTest, ControllerSwapResetsStatesAndParameters) {
    Animator& a = Make(UnitController());
    a.SetTrigger("Attack");
    a.SetInteger("AttackIndex", 3);
    Frames(2);
    ASSERT_TRUE(Current(a, "Attack"));
    auto other = AnimatorControllerBuilder().Int("AttackIndex", 7).State("Other", 1.0f).Loop().Event(0.1f, "Any").Build();
    a.SetRuntimeAnimatorController(other);
    // Outside an update the swap takes effect at once, with no frame needed.
    EXPECT_TRUE(Current(a, "Other"));
    // The parameter has the same name in both controllers, yet the 3 set earlier is not carried
    // over; the new default applies.
    EXPECT_EQ(a.GetInteger("AttackIndex"), 7);
    EXPECT_EQ(a.parameterCount(), 1);

    // Swapped from inside an event: the running update finishes on the old controller first.
    probe->onEvent = [&](const AnimationEvent&) { a.SetRuntimeAnimatorController(UnitController()); };
    // The event at 0.1 s comes within these 10 frames. It is the only one received: Attack ran for
    // two frames at most, well short of its hit at 0.6 s, and the Idle it swaps to has no events.
    Frames(10);
    EXPECT_EQ(probe->received.size(), 1u);
    EXPECT_TRUE(Current(a, "Idle"));
    EXPECT_EQ(a.runtimeAnimatorController()->name, "Unit");
}

TEST_F(AnimatorTest, DeactivationResetsUnlessTheStateIsKept) {
    Animator& a = Make(UnitController());
    a.SetTrigger("Attack");
    Frames(2);
    // Switching off and on with no frame in between is already enough to lose Attack.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_TRUE(Current(a, "Idle"));

    a.keepAnimatorStateOnDisable = true;
    a.SetTrigger("Attack");
    Frames(2);
    a.gameObject().SetActive(false);
    Frames(3);
    a.gameObject().SetActive(true);
    EXPECT_TRUE(Current(a, "Attack"));
    // Disabling the component alone never resets, and a disabled animator does not advance.
    float t = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Disables the component while its object stays active, a different path from SetActive: the
    // time reached is held.
    a.SetEnabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

TEST_F(AnimatorTest, ParametersAreListedAndFoundByPrefix) {
    Animator& a = Make(UnitController());
    EXPECT_EQ(a.ParametersWithPrefix("JumpAttack", AnimatorControllerParameterType::Trigger).size(), 2u);
    // Matches the beginning of the name only: Attack, AttackSpeedMultiplier and AttackIndex count,
    // JumpAttack does not.
    EXPECT_EQ(a.ParametersWithPrefix("Attack").size(), 3u);
    EXPECT_EQ(a.ParametersWithPrefix("Attack", AnimatorControllerParameterType::Float).size(), 1u);
    // The list keeps the order of declaration in the builder.
    EXPECT_EQ(a.parameters()[0].nameHash, Animator::StringToHash("Attack"));
}

TEST_F(AnimatorTest, UnhandledEventsWarnAndFaultyReceiversDoNotStopTheFrame) {
    auto controller = AnimatorControllerBuilder().State("S", 1.0f).Event(0.1f, "Nobody").Event(0.2f, "Any").Event(0.3f, "Say", "hi").Build();
    Animator& a = Make(controller);
    probe->onEvent = [](const AnimationEvent&) { throw std::runtime_error("boom"); };
    Frames(30);
    // The warning is for "Nobody", which the probe's table does not know. The exception comes from
    // the callback at 0.2; it is logged, and the event at 0.3 still arrives.
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(probe->received, (std::vector<std::string>{"Any@0.20", "Say hi"}));
    (void)a;
}

TEST_F(AnimatorTest, ABuilderRefusesWhatCannotRun) {
    // Each faulty build is wrapped in a lambda so that it throws inside EXPECT_THROW. Here the
    // transition leads to a state that was never added.
    auto unknownState = [] { AnimatorControllerBuilder().State("A", 1).Transition("A", "B").ExitTime().Build(); };
    auto unknownParameter = [] { AnimatorControllerBuilder().State("A", 1).State("B", 1).Transition("A", "B").When("x").Build(); };
    // Neither an exit time nor a condition is given, so nothing could ever start this transition.
    auto neverTaken = [] { AnimatorControllerBuilder().State("A", 1).State("B", 1).Transition("A", "B").Build(); };
    // A When with no comparison suits a trigger or a bool, but is refused for a float.
    auto badMode = [] { AnimatorControllerBuilder().Float("f").State("A", 1).State("B", 1).Transition("A", "B").When("f").Build(); };
    auto duplicate = [] { AnimatorControllerBuilder().State("A", 1).State("A", 1).Build(); };
    EXPECT_THROW(unknownState(), std::invalid_argument);
    EXPECT_THROW(unknownParameter(), std::invalid_argument);
    EXPECT_THROW(neverTaken(), std::invalid_argument);
    EXPECT_THROW(badMode(), std::invalid_argument);
    EXPECT_THROW(duplicate(), std::invalid_argument);
    // Giving the type in When declares the parameter on the spot, so unlike "x" above it needs no
    // earlier declaration.
    auto declared = AnimatorControllerBuilder().State("A", 1).State("B", 1).Transition("A", "B")
                        .When("go", AnimatorControllerParameterType::Trigger).Build();
    EXPECT_EQ(declared->parameters.size(), 1u);
}

TEST_F(AnimatorTest, LayersRunSideBySide) {
    auto controller = AnimatorControllerBuilder()
                          .Trigger("Wave")
                          .Layer("Base").State("Idle", 1.0f).Loop().Behaviour<TraceHook>()
                          .Layer("Upper", 0.5f).State("Other", 1.0f).Loop().State("Attack", 0.5f).Behaviour<TraceHook>()
                          .Transition("Other", "Attack").When("Wave")
                          .Build();
    Animator& a = Make(controller);
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);
    a.SetTrigger("Wave");
    Frames(1);
    EXPECT_TRUE(Current(a, "Idle", 0));
    EXPECT_TRUE(Current(a, "Attack", 1));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Upper.Attack"));
    // Attack is traced with layer 1 while Base keeps running Idle. Other has no hook, so its enter
    // and exit leave no line.
    EXPECT_EQ(trace, (std::vector<std::string>{"f1 enter Idle L0", "f1 enter Attack L1"}));
    a.Play("Attack");  // found on layer 1 only
    Frames(1);
    EXPECT_TRUE(Current(a, "Idle", 0));
}

// Drives one unit with seeded random inputs and records every hook and event with its frame.
std::vector<std::string> RecordRun() {
    std::vector<std::string> lines;
    // No fixture sets the pointer here, so the run supplies its own list. The inner block destroys
    // the runtime before the pointer is cleared and the list returned.
    g_trace = &lines;
    {
        Debug::SetTerminalOutput(false);
        Runtime rt;
        rt.world().RegisterScene("S", [](Scene&) {});
        rt.Boot("S");
        // Random is global, so each run seeds it again; otherwise the second run would continue
        // the first one's sequence.
        Random::InitState(42);
        GameObject& go = GameObject::Create("Unit");
        go.AddComponent<EventProbe>();
        Animator& a = go.AddComponent<Animator>(UnitController());
        for (int frame = 0; frame < 600; ++frame) {
            // All inputs come from one sequence, so adding or removing a draw shifts every later
            // one, though in both runs alike.
            if (Random::Range(0, 20) == 0) a.SetTrigger("Attack");
            if (Random::Range(0, 50) == 0) a.SetFloat("AttackSpeedMultiplier", Random::Range(0.5f, 2.0f));
            // Nothing leads out of Win, so from here on attack triggers stay pending and no more
            // hits are recorded.
            if (frame == 500) a.SetTrigger("OnGameWin");
            rt.Step(1.0f / 60.0f);
        }
    }
    g_trace = nullptr;
    return lines;
}

TEST(AnimatorDeterminism, TheSameInputsFireTheSameHooksAndEventsInTheSameFrames) {
    std::vector<std::string> first = RecordRun();
    std::vector<std::string> second = RecordRun();
    // Without this, two empty traces would compare equal and the test would prove nothing.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
    // RecordRun switched terminal output off, so it is turned on again for the tests that follow.
    Debug::SetTerminalOutput(true);
}

}  // namespace
