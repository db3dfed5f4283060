/*
 * Tests single tweens: how they move, loop, wait and end, which callbacks run, and the shortcuts
 * for rotations, punches, shakes, jumps and paths. Frames last 1/8 s, so a linear move over 8
 * units in one second advances 1 unit a frame, and most expected values can be read off the step
 * counts. A finished tween leaves the system unless auto-kill is off, and its handle then reports
 * inactive. Loops over cases reuse one object and so reset its position first.
 */
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class Tweens : public atoll_test::TweenFixture {};

TEST_F(Tweens, MoveFollowsItsEaseAndEndsExactlyAtTheEnd) {
    Move(t(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    Step(6);
    EXPECT_FLOAT_EQ(x(), 8.0f);
    EXPECT_EQ(System().ActiveCount(), 0u);

    Move(t(), {0, 0, 0}, 1.0f);  // the default ease, OutQuad
    Step(4);
    // OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time, so x is 2.
    EXPECT_FLOAT_EQ(x(), 8.0f - 8.0f * 0.75f);
}

TEST_F(Tweens, EndingsDecideWhetherOnCompleteRuns) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> end;
        float x;
        bool completed;
    };
    // Each case but the last ends the tween at x = 2, after two frames. A plain kill leaves it
    // there, while completing jumps to 8. OnKill runs once in every case; OnComplete needs a
    // completion that does not suppress callbacks.
    const Case cases[] = {
        {"kill", [](Tween& tw) { tw.Kill(); }, 2.0f, false},
        {"kill after completing", [](Tween& tw) { tw.Kill(true); }, 8.0f, true},
        {"complete", [](Tween& tw) { tw.Complete(); }, 8.0f, true},
        {"complete without callbacks", [](Tween& tw) { tw.Complete(false); }, 8.0f, false},
        {"kill by target", [this](Tween&) { EXPECT_EQ(KillAll(t()), 1); }, 2.0f, false},
        {"kill by id", [](Tween&) { EXPECT_EQ(KillById("walk"), 1); }, 2.0f, false},
        {"complete by target", [this](Tween&) { EXPECT_EQ(CompleteAll(t()), 1); }, 8.0f, true},
        {"run out", [this](Tween&) { Step(6); }, 8.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t().SetPosition({0, 0, 0});
        int completed = 0, killed = 0;
        Tween tw = Move(t(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetId("walk");
        tw.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        Step(2);
        c.end(tw);
        // Extra frames would expose a tween that keeps moving or runs its callbacks again.
        Step(10);
        EXPECT_FLOAT_EQ(x(), c.x);
        EXPECT_EQ(completed, c.completed ? 1 : 0);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(tw.IsActive());
        // The handle must still answer after the tween has ended, and it counts reaching the end,
        // even when OnComplete was suppressed.
        EXPECT_EQ(tw.IsComplete(), c.x == 8.0f);
    }
}

TEST_F(Tweens, UnscaledTweensRunWhileTheGameIsPaused) {
    GameObject& other = GameObject::Create("other");
    Move(t(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Move(other.transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // With time scale 0 the first tween gets no time, while SetUpdate(true) makes the other follow
    // the real step: 4 frames, 4 units. At scale 2 below, one frame moves the first by 2 and the
    // other still by 1.
    Step(4);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 4.0f);
    Time::SetTimeScale(2.0f);
    Step(1);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 5.0f);
}

// Writes its frame number in LateUpdate, so tweens can tell whether they run after it.
class LateWriter : public Component {
public:
    std::int64_t frame = 0;
    void LateUpdate() override { frame = Time::frameCount(); }
};

TEST_F(Tweens, LateTweensRunAfterLateUpdateAndNormalOnesBefore) {
    auto& writer = mover->AddComponent<LateWriter>();
    std::vector<bool> lateSaw, normalSaw;
    // The numbers match only once LateUpdate has run in the current frame. A normal tween runs
    // earlier and still sees the number of the frame before.
    Value(0.0f, 1.0f, 1.0f, [&](const float&) { lateSaw.push_back(writer.frame == Time::frameCount()); })
        .SetUpdate(UpdateType::Late);
    Value(0.0f, 1.0f, 1.0f, [&](const float&) { normalSaw.push_back(writer.frame == Time::frameCount()); });
    Step(3);
    EXPECT_EQ(lateSaw, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(normalSaw, (std::vector<bool>{false, false, false}));
}

TEST_F(Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at125, at150, atEnd;
    };
    // The samples at 1.25 s and 1.5 s lie a quarter and a half into the second loop. Restart
    // begins again at 0, Yoyo comes back from 8, and Incremental goes on from 8 to 10 and 12. Yoyo
    // ends at its start after an even number of loops and at its end after an odd one.
    const Case cases[] = {
        {LoopType::Restart, 2, 2.0f, 4.0f, 8.0f},
        {LoopType::Yoyo, 2, 6.0f, 4.0f, 0.0f},
        {LoopType::Yoyo, 3, 6.0f, 4.0f, 8.0f},
        {LoopType::Incremental, 2, 10.0f, 12.0f, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        t().SetPosition({0, 0, 0});
        int steps = 0;
        Move(t(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Step(10);
        EXPECT_FLOAT_EQ(x(), c.at125);
        Step(2);
        EXPECT_FLOAT_EQ(x(), c.at150);
        // Runs past the end of each case, so a loop too many would show in the step count.
        Step(8 * c.loops);
        EXPECT_FLOAT_EQ(x(), c.atEnd);
        EXPECT_EQ(steps, c.loops);
    }
}

TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
    int steps = 0;
    Tween tw = Move(t(), {8, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Step(40);
    EXPECT_TRUE(tw.IsPlaying());
    // 40 frames are 5 s, which makes ten loops of 0.5 s.
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(std::isinf(tw.Duration()));
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(Tweens, DelayPostponesTheStartAndTheStartValue) {
    Tween tw = Move(t(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Mark("start"));
    Step(3);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(tw.IsStarted());
    t().SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Step(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"start@0.500"}));
    Step(4);
    // Halfway from 4 to 8. Elapsed and Duration below leave out the delay: a full second has
    // passed, but only 0.5 s of it counts.
    EXPECT_FLOAT_EQ(x(), 6.0f);
    EXPECT_FLOAT_EQ(tw.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(tw.Duration(), 1.0f);
}

TEST_F(Tweens, RelativeAndFrom) {
    t().SetPosition({2, 0, 0});
    // Takes the end value as an offset from the start: 2 + 3 = 5.
    Move(t(), {3, 0, 0}, 0.5f).SetRelative();
    Step(4);
    EXPECT_FLOAT_EQ(x(), 5.0f);

    // Swaps the ends: the tween runs from -5 to the current 5 and passes 0 at half time.
    Move(t(), {-5, 0, 0}, 0.5f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(x(), -5.0f);  // jumps at once
    Step(2);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x(), 5.0f);
}

TEST_F(Tweens, DestroyedTargetEndsQuietly) {
    int completed = 0, killed = 0;
    Tween tw = Move(t(), {8, 0, 0}, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // A property tween whose target is a component dies with it too.
    auto& writer = mover->AddComponent<LateWriter>();
    // The lambdas hold a bare reference to the component. SetTarget ties the tween to its life, so
    // the tween ends instead of writing through a dangling reference.
    Tween value = To([&writer] { return static_cast<float>(writer.frame); },
                     [&writer](const float& v) { writer.frame = static_cast<std::int64_t>(v); }, 100.0f, 1.0f)
                      .SetTarget(writer);
    Step(2);
    Destroy(*mover);
    Step(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(Tweens, AThrowingCallbackIsLoggedAndOthersStillStep) {
    GameObject& other = GameObject::Create("other");
    int killed = 0;
    // The exception must not stop the rest of the ending: the move has reached 8, OnKill still
    // runs, and the other tween keeps stepping.
    Move(t(), {8, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] { ++killed; });
    Move(other.transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(8);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(x(), 8.0f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 8.0f);
}

TEST_F(Tweens, PauseRestartRewind) {
    // Without auto-kill the finished tween stays in the system, which is what lets Restart work on
    // it below.
    Tween tw = Move(t(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Step(2);
    tw.Pause();
    // Paused frames do not count, so the tween needs six more after Play to complete.
    Step(2);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Step(6);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive());  // kept: auto-kill is off
    tw.Restart();
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    // Goes back to the start like Restart but stays paused, so the next frames leave x at 0.
    tw.Rewind();
    Step(2);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(tw.IsPlaying());
}

TEST_F(Tweens, EndedAndEmptyHandlesAreHarmless) {
    Tween empty;
    // A default handle refers to no tween; the setters still chain and have no effect.
    empty.SetEase(Ease::InBack).SetDelay(1).Kill();
    EXPECT_FALSE(empty.IsActive());
    Tween tw = Move(t(), {8, 0, 0}, 0.25f);
    Step(4);
    EXPECT_FALSE(tw.IsActive());
    // The tween has ended, so the handle ignores the new loops, callback and restart. FAIL would
    // run if any of it took hold.
    tw.SetLoops(3).OnComplete([] { FAIL(); }).Restart();
    tw.Complete();
    Step(4);
    EXPECT_FLOAT_EQ(x(), 8.0f);
}

TEST_F(Tweens, TweensMadeInACallbackStartNextStep) {
    Tween second;
    Move(t(), {8, 0, 0}, 0.25f).OnComplete([&] { second = Move(t(), {0, 0, 0}, 0.25f).SetEase(Ease::Linear); });
    Step(2);
    EXPECT_FLOAT_EQ(x(), 8.0f);
    // The second tween did not move in the frame that created it. This is its first of two frames,
    // halfway from 8 to 0.
    Step(1);
    EXPECT_FLOAT_EQ(x(), 4.0f);
}

TEST_F(Tweens, RotationModes) {
    LocalRotate(t(), {0, 270, 0}, 1.0f).SetEase(Ease::Linear);  // shortest way: -90
    Step(4);
    // Halfway to -90 is -45, which reads as 315.
    EXPECT_NEAR(t().localEulerAngles().y, 315.0f, 1e-3f);
    Step(4);
    EXPECT_NEAR(t().localEulerAngles().y, 270.0f, 1e-3f);

    t().SetLocalRotation(Quaternion::identity());
    // FastBeyond360 takes the angles as given and makes a full turn, where the shortest way to 360
    // would be no motion at all.
    LocalRotate(t(), {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(t().localEulerAngles().y, 180.0f, 1e-3f);
    Step(4);
    EXPECT_TRUE(t().localRotation() == Quaternion::identity());
}

TEST_F(Tweens, PunchAndShakeReturnToTheStart) {
    t().SetLocalPosition({1, 2, 3});
    // The two effects can overlap because one drives the scale and the other the position.
    Tween punch = PunchScale(t(), {0.4f, 0.4f, 0.4f}, 0.5f, 5, 1.0f);
    Tween shake = ShakePosition(t(), 0.5f, 1.0f);
    float maxScale = 0.0f, maxOffset = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Step(1);
        maxScale = std::max(maxScale, t().localScale().x);
        maxOffset = std::max(maxOffset, (t().localPosition() - Vector3{1, 2, 3}).magnitude());
    }
    EXPECT_GT(maxScale, 1.05f);
    EXPECT_LE(maxScale, 1.4f);
    EXPECT_GT(maxOffset, 0.05f);
    // The fourth frame reaches 0.5 s. Both must land on their start values, or repeated effects
    // would add up to a drift.
    Step(1);
    EXPECT_TRUE(t().localScale() == Vector3::one());
    EXPECT_TRUE(t().localPosition() == (Vector3{1, 2, 3}));
}

TEST_F(Tweens, ShakesRepeatWithTheSameSeed) {
    auto shakeTrace = [this] {
        // Seed and rotation are both reset, so the two runs start from the same state.
        Random::InitState(42);
        t().SetLocalRotation(Quaternion::identity());
        ShakeRotation(t(), 0.5f, 20.0f, 10);
        std::vector<Vector3> trace;
        for (int i = 0; i < 3; ++i) {
            Step(1);
            trace.push_back(t().localEulerAngles());
        }
        // Lets the shake finish, since the next run must not overlap with it.
        Step(2);
        return trace;
    };
    const auto first = shakeTrace();
    EXPECT_EQ(first, shakeTrace());
    EXPECT_TRUE(t().localRotation() == Quaternion::identity());
}

TEST_F(Tweens, JumpHopsAndLands) {
    // Two hops share the second, so each takes four frames. One frame is a quarter of a hop, where
    // a parabola of height 2 stands at 4 * 2 * 0.25 * 0.75 = 1.5.
    Jump(t(), {8, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(1);
    EXPECT_FLOAT_EQ(t().position().y, 1.5f);  // a quarter into the first hop
    Step(1);
    EXPECT_FLOAT_EQ(t().position().y, 2.0f);  // its top
    EXPECT_FLOAT_EQ(x(), 2.0f);
    Step(2);
    EXPECT_NEAR(t().position().y, 0.0f, 1e-5f);  // landed between the hops
    Step(4);
    EXPECT_TRUE(t().position() == (Vector3{8, 0, 0}));
}

TEST_F(Tweens, PathGoesThroughItsWaypointsAtEvenSpeed) {
    const std::vector<Vector3> points{{4, 0, 0}, {4, 0, 4}};
    // The path begins at the current position, here the origin, so its two legs are 4 units each.
    // Even speed puts the first waypoint at half time and the middle of the second leg at 0.75 s.
    LocalPath(t(), points, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    Step(4);
    EXPECT_TRUE(t().localPosition() == (Vector3{4, 0, 0}));
    Step(2);
    EXPECT_TRUE(t().localPosition() == (Vector3{4, 0, 2}));

    t().SetLocalPosition({0, 0, 0});
    LocalPath(t(), points, 1.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    float closest = 100.0f;
    for (int i = 0; i < 8; ++i) {
        Step(1);
        closest = std::min(closest, Vector3::Distance(t().localPosition(), points[0]));
    }
    // No frame has to fall exactly on the waypoint of the curved path. Frames lie roughly one unit
    // apart, so the nearest one should be about half a unit away at most.
    EXPECT_LT(closest, 0.6f);
    EXPECT_TRUE(t().localPosition() == points[1]);
}

TEST_F(Tweens, ValueTypesAndSnapping) {
    Color color = Color::black();
    To([&] { return color; }, [&](const Color& c) { color = c; }, Color::white(), 0.5f).SetEase(Ease::Linear);
    float snapped = 0.0f;
    // The last argument rounds the value to whole numbers before it reaches the setter.
    To([&] { return snapped; }, [&](const float& v) { snapped = v; }, 10.0f, 1.0f, true).SetEase(Ease::Linear);
    Step(1);
    EXPECT_TRUE(color == (Color{0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(snapped, 1.0f);  // 1.25 snapped
    Step(3);
    EXPECT_TRUE(color == Color::white());

    std::vector<float> seen;
    Value(10.0f, 20.0f, 0.25f, [&](const float& v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(2);
    // The callback first sees the value after one frame; the start value 10 is not reported.
    EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
}

TEST_F(Tweens, CurveAndCustomEases) {
    float a = 0.0f, b = 0.0f;
    // The curve's keys span 0 to 2, and the ease stretches progress over that span: half time
    // reads the curve at 1, which gives 0.5. Reading it at 0.5 would give 0.25.
    To([&] { return a; }, [&](const float& v) { a = v; }, 1.0f, 1.0f).SetEase(AnimationCurve::Linear(0, 0, 2, 1));
    To([&] { return b; }, [&](const float& v) { b = v; }, 1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(Tweens, DelayedCallAndIsTweening) {
    DelayedCall(0.25f, Mark("called"));
    Move(t(), {1, 0, 0}, 0.5f);
    EXPECT_TRUE(IsTweening(t()));
    // Half a second is enough for both the call and the move, so the object no longer counts as
    // tweening.
    Step(4);
    EXPECT_EQ(marks, (std::vector<std::string>{"called@0.250"}));
    EXPECT_FALSE(IsTweening(t()));
}

}  // namespace
