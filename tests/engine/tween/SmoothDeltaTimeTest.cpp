// The smoothed frame time and the tweens' switch that uses it.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace atoll_test {
namespace {

using engine::Time;
namespace tw = engine::tween;

class SmoothDeltaTimeTest : public TweenFixture {};

TEST_F(SmoothDeltaTimeTest, EqualsTheStepUnderAFixedStepAtEveryTimeScale) {
    for (float scale : {1.0f, 2.0f, 0.5f, 0.0f}) {
        Time::SetTimeScale(scale);
        Step(3);
        // Compared exactly: with even frames, smoothing must not even add a rounding error. At
        // scale 0 both are 0.
        EXPECT_EQ(Time::smoothDeltaTime(), Time::deltaTime()) << "scale " << scale;
    }
}

TEST_F(SmoothDeltaTimeTest, ALongFrameIsSpreadOverTheFramesAfterIt) {
    Step(2);
    // One frame of 0.3 s among frames of 0.125 s pulls the smoothed time up only part of the way;
    // 60 even frames later the effect has faded.
    runtime->Step(0.3f);
    EXPECT_GT(Time::smoothDeltaTime(), kDt);
    EXPECT_LT(Time::smoothDeltaTime(), 0.3f);
    Step(60);
    EXPECT_NEAR(Time::smoothDeltaTime(), kDt, 1e-4f);
}

TEST_F(SmoothDeltaTimeTest, ScaledTweensFollowTheSwitchAndRealTimeTweensDoNot) {
    // The switch is global, so it must be off at the start for the rest of the test to mean
    // anything.
    EXPECT_FALSE(tw::UseSmoothDeltaTime());
    engine::GameObject& real = engine::GameObject::Create("real");
    tw::Move(t(), engine::Vector3(10, 0, 0), 1.0f).SetEase(tw::Ease::Linear);
    tw::Move(real.transform(), engine::Vector3(10, 0, 0), 1.0f).SetEase(tw::Ease::Linear).SetUpdate(true);
    tw::SetUseSmoothDeltaTime(true);
    Step(1);
    runtime->Step(0.25f);  // the smoothed step is below the real one right after a long frame
    EXPECT_LT(x(), real.transform().position().x);
    // The real-time tween gets the unsmoothed 0.125 + 0.25 s, which at 10 units a second is 3.75.
    EXPECT_NEAR(real.transform().position().x, (kDt + 0.25f) * 10.0f, 1e-4f);
}

}  // namespace
}  // namespace atoll_test
