/*
 * Pins down the scalar helpers: rounding, float-to-int conversion, angle wrapping, interpolation,
 * relative comparison and spring-like smoothing. Most tests are tables or single calls with exact
 * results, while the smoothing tests step a simulation frame by frame. SmoothDamp keeps its state
 * in the caller's velocity variable, so the same variable has to be passed back on each frame.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Mathf;

TEST(Mathf, RoundsHalfToEven) {
    struct Case { float in, out; };
    // 0.49999997f is the largest float below 0.5; adding 0.5 and flooring would give 1, because
    // the float sum rounds up to 1. 8388609 is 2^23 + 1, where floats have no fractional bits, so
    // it must come back unchanged.
    for (const Case c : {Case{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, -0.0f},
                         {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {2.6f, 3.0f}, {-2.4f, -2.0f},
                         {8388609.0f, 8388609.0f}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::Round(c.in), c.out);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
    }
    // The table cannot check this, because -0.0f and 0.0f compare equal.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
}

TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
    // Out of range would be undefined behaviour with a plain cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
    // NaN lies on neither side of the range, so it maps to 0 instead of a limit.
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case { float current, target, delta; };
    // Results lie above -180 and up to 180 inclusive, so a half turn comes out positive even for a
    // target of -180. A target of 181 wraps to -179, and 1080.5 is three full turns plus 0.5.
    for (const Case c : {Case{0, 90, 90}, {90, 0, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                         {0, -180, 180}, {0, 181, -179}, {720, 30, 30}, {-45, 45, 90}, {0, 1080.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
}

TEST(Mathf, RepeatWrapsIntoRangeAndPingPongBounces) {
    struct Case { float t, length, repeat, pingPong; };
    // At t = 3, Repeat has wrapped to 0 while PingPong is at its peak of 3. For t = -1, Repeat
    // gives -1 + 3 = 2; PingPong wraps over twice the length to 5 and gives 3 - |5 - 3| = 1.
    for (const Case c : {Case{0, 3, 0, 0}, {1, 3, 1, 1}, {3, 3, 0, 3}, {4, 3, 1, 2}, {-1, 3, 2, 1},
                         {-3, 3, 0, 3}, {7.5f, 3, 1.5f, 1.5f}, {6, 3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.t << " in " << c.length);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
}

TEST(Mathf, AngleInterpolationGoesTheShortWay) {
    // The result is not wrapped back into 0..360: half of the +20 difference is added to 350.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);  // t clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The remaining 20 degrees fit within the step of 30, so the target comes back as given, 10
    // and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, InterpolationAndClamping) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);  // no division by zero
    // The range may run downwards: (5 - 4) / (2 - 4) is -0.5, which clamps to 0.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Min(3.0f, -1.0f, 2.0f, 5.0f), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
    EXPECT_EQ(Mathf::Max({}), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: a gap of 0.5 passes at a million, while a gap of
    // 0.00001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    for (float target : {10.0f, -10.0f}) {
        SCOPED_TRACE(target);
        float current = 0.0f;
        float velocity = 0.0f;
        float previous = current;
        // 600 frames of 1/60 s make ten seconds, far longer than the smoothing time of 0.3 s.
        for (int frame = 0; frame < 600; ++frame) {
            current = Mathf::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
            // Comparing magnitudes lets the same two checks serve the positive and the negative
            // target.
            ASSERT_LE(std::fabs(current), std::fabs(target));                    // never past the target
            ASSERT_GE(std::fabs(current), std::fabs(previous));                  // never swings back
            previous = current;
        }
        EXPECT_NEAR(current, target, 1e-3f);
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndLongSteps) {
    float velocity = 0.0f;
    // Speed limit: 1 unit/s, so one second can cover no more than about one unit.
    float current = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.1f, 1.0f, 1.0f / 60.0f);
    EXPECT_LE(current, 1.05f);
    // The lower bound catches a limiter that holds the value back almost entirely.
    EXPECT_GT(current, 0.5f);
    // Arriving fast, the spring would carry far past the target; it stops on it instead.
    velocity = 1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, Mathf::Infinity, 0.1f), 1.0f);
    // Speed left over here would push the next step past the target.
    EXPECT_EQ(velocity, 0.0f);
    // A step much longer than smoothTime gets close without passing.
    velocity = 0.0f;
    const float landed = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.01f, Mathf::Infinity, 1.0f);
    EXPECT_LE(landed, 1.0f);
    EXPECT_NEAR(landed, 1.0f, 1e-3f);
}

TEST(Mathf, SmoothDampWithNoTimeChangesNothing) {
    float velocity = 3.0f;
    // Working out a velocity by dividing by this zero time step would give NaN, so both the
    // position and the velocity must come back untouched.
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 5.0f, velocity, 0.0f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    EXPECT_FALSE(std::isnan(velocity));
}
