/*
 * Tests sequences, which place tweens, intervals and callbacks on one timeline and play them
 * together. Part builds labelled children that move one entry of values and note their start and
 * completion in marks. The tests advance in frames of 1/8 s and compare marks and values with a
 * timeline worked out by hand. Once added, a child is driven by its sequence and shares its loops,
 * its kill and its completion.
 */
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class Sequences : public atoll_test::TweenFixture {
protected:
    float value(int i) const { return values[i]; }
    // A linear tween of values[i] from 0 to `end`, marking its start and completion.
    Tween Part(int i, float end, float duration) {
        // Index 0 becomes "a", so "a>" marks its start and "a." its completion.
        const std::string name(1, static_cast<char>('a' + i));
        return To([this, i] { return values[i]; }, [this, i](const float& v) { values[i] = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart(Mark(name + ">"))
            .OnComplete(Mark(name + "."));
    }
    float values[4] = {0, 0, 0, 0};
};

TEST_F(Sequences, AppendJoinInsertAndCallbacksHappenOnTheirFrames) {
    Sequence s = NewSequence();
    // Part a runs from 0 to 0.5 and b joins it at 0. Part c follows from 0.5 to 0.75, and the
    // interval moves the end to 1.0, where "end" falls. The two inserts use absolute times, 0.375
    // and 0.125, and leave the end where it is.
    s.Append(Part(0, 1.0f, 0.5f))
        .Join(Part(1, 1.0f, 0.25f))
        .Append(Part(2, 1.0f, 0.25f))
        .InsertCallback(0.375f, Mark("cb"))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("end"))
        .Insert(0.125f, Part(3, 1.0f, 0.125f));
    s.OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value(0), 0.5f);
    EXPECT_FLOAT_EQ(value(1), 1.0f);
    EXPECT_FLOAT_EQ(value(2), 0.0f);  // not reached: no start value read yet
    Step(6);
    // Within a frame, marks follow the timeline: at 0.5 a completes before c starts, and the
    // sequence's own OnComplete comes last. The first starts read 0.125 because the clock has
    // already advanced when the first frame plays.
    EXPECT_EQ(marks, (std::vector<std::string>{"a>@0.125", "b>@0.125", "d>@0.125", "b.@0.250", "d.@0.250",
                                               "cb@0.375", "a.@0.500", "c>@0.500", "c.@0.750", "end@1.000",
                                               "done@1.000"}));
    EXPECT_FLOAT_EQ(value(2), 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, PrependIntervalDelaysEverything) {
    Sequence s = NewSequence();
    s.Append(Part(0, 1.0f, 0.25f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Step(3);
    EXPECT_TRUE(marks.empty());
    Step(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"a>@0.500", "a.@0.750"}));
}

TEST_F(Sequences, RestartLoopsReplayTheTimelineAndItsCallbacks) {
    Sequence s = NewSequence();
    int calls = 0;
    // The callback sits at the very end of the 0.5 s loop, so it must still run in the last one,
    // where the sequence ends in the same frame.
    s.Append(Part(0, 1.0f, 0.5f)).AppendCallback([&] { ++calls; });
    s.SetLoops(3);
    Step(6);  // 1.5 loops
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(value(0), 0.5f);
    Step(6);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(value(0), 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, YoyoLoopsPlayTheChildrenBackwards) {
    Sequence s = NewSequence();
    s.Append(Part(0, 1.0f, 0.5f)).Append(Part(1, 1.0f, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    // The clock is at 1.25 s, so the timeline is back at 0.75: the second child is halfway and the
    // first is still at its end.
    Step(10);  // 0.25 s into the way back
    EXPECT_FLOAT_EQ(value(0), 1.0f);
    EXPECT_FLOAT_EQ(value(1), 0.5f);
    Step(6);
    EXPECT_FLOAT_EQ(value(0), 0.0f);
    EXPECT_FLOAT_EQ(value(1), 0.0f);
}

TEST_F(Sequences, KillEndsTheChildrenAndCompleteRunsThemToTheEnd) {
    Sequence killed = NewSequence();
    Tween child = Part(0, 1.0f, 1.0f);
    killed.Append(child);
    Step(2);
    killed.Kill();
    EXPECT_FALSE(child.IsActive());
    Step(8);
    // Killing leaves the value where two frames had brought it.
    EXPECT_FLOAT_EQ(value(0), 0.25f);

    Sequence completed = NewSequence();
    completed.Append(Part(1, 1.0f, 1.0f)).Append(Part(2, 2.0f, 1.0f));
    marks.clear();
    completed.Complete();
    EXPECT_FLOAT_EQ(value(1), 1.0f);
    EXPECT_FLOAT_EQ(value(2), 2.0f);
    // Neither child had played a frame, yet completing runs both through their start and
    // completion marks.
    EXPECT_EQ(marks.size(), 4u);
}

TEST_F(Sequences, NestedSequencesAndTransformTweens) {
    Sequence inner = NewSequence();
    inner.Append(Move(t(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear)).Append(Move(t(), {4, 4, 0}, 0.5f).SetEase(Ease::Linear));
    Sequence outer = NewSequence();
    outer.AppendInterval(0.25f).Append(inner);
    // Half a second covers the 0.25 s interval and half of the first move, hence x = 2.
    Step(4);
    EXPECT_TRUE(t().position() == (Vector3{2, 0, 0}));
    Step(6);
    EXPECT_TRUE(t().position() == (Vector3{4, 4, 0}));
    // Tweens handed to a sequence no longer step on their own.
    EXPECT_EQ(System().ActiveCount(), 0u);
}

TEST_F(Sequences, ATweenAlreadyInASequenceIsNotAddedTwice) {
    Tween shared = Part(0, 1.0f, 0.5f);
    Sequence a = NewSequence();
    a.Append(shared);
    Sequence b = NewSequence();
    b.Append(shared);
    // The second sequence refuses the tween with a warning and stays empty, so two timelines
    // cannot drive one tween.
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

}  // namespace
