/*
 * Checks rotations by what they do to known vectors, then checks conversions and interpolation
 * against rotations built from Euler angles. Forward is +Z, right is +X and up is +Y, and angles
 * are in degrees. A quaternion and its negation describe the same rotation, so several tests feed
 * in the negated form or compare rotations instead of raw angles. Inputs without a defined
 * direction or axis have fixed fallback results.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;

TEST(Quaternion, EulerSingleAxesTurnTheWayTheFrameSays) {
    struct Case { Vector3 euler, input, output; };
    // Positive x tips forward down, positive y turns forward to the right, and positive z lifts
    // right towards up.
    for (const Case& c : {Case{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                          Case{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                          Case{{0, 0, 90}, Vector3::right(), Vector3::up()},
                          Case{{-90, 0, 0}, Vector3::forward(), Vector3::up()},
                          Case{{0, 180, 0}, Vector3::right(), Vector3::left()}}) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.input);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.output));
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Each case comes out differently in any other order.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward()));
    // Z first turns right into up, then X turns up into forward. Applying X first would leave
    // right unchanged, and Z would then end at up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right()));
    const Vector3 e(25, -70, 130);
    // The product acts from right to left, so the z rotation stands last in order to be applied
    // first.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_EQ(Quaternion::Euler(e), composed);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Canonical triples (x within [-90, 90], every angle in [0, 360)) come back as they went in.
    for (const Vector3& e : {Vector3(0, 0, 0), Vector3(30, 45, 60), Vector3(10, 200, 350), Vector3(80, 10, 20),
                             Vector3(300, 120, 45), Vector3(271, 359, 1), Vector3(0, 0, 180), Vector3(45, 180, 270)}) {
        SCOPED_TRACE(testing::Message() << "Euler" << e);
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        // The angles are in degrees and pass through trigonometry both ways, so the tolerance is
        // wider than the default of Near.
        EXPECT_TRUE(Near(back, e, 2e-3f));
    }
    // Other triples, and looking straight up or down, come back as an equal rotation in range.
    for (const Vector3& e : {Vector3(120, 30, 40), Vector3(-30, -60, -90), Vector3(90, 30, 0), Vector3(270, 45, 20),
                             Vector3(89.99f, 10, 10), Vector3(720, 400, -400)}) {
        SCOPED_TRACE(testing::Message() << "Euler" << e);
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper limit is exclusive, so a full turn has to be reported as 0.
            EXPECT_LT(back[i], 360.0f);
        }
        // Rotations are compared because the triple itself may change: (120, 30, 40) is the same
        // rotation as (60, 210, 220), and straight up or down only the combination of y and z
        // matters.
        EXPECT_EQ(Quaternion::Euler(back), Quaternion::Euler(e)) << "came back as " << back;
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUp) {
    struct Case { Vector3 forward, up; };
    for (const Case& c : {Case{Vector3::right(), Vector3::up()}, Case{Vector3::back(), Vector3::up()},
                          Case{Vector3(1, -2, 3), Vector3::up()}, Case{Vector3(-4, 1, -1), Vector3(0.3f, 1, 0)},
                          Case{Vector3::forward(), Vector3(1, 1, 0)}, Case{Vector3::down(), Vector3::forward()}}) {
        SCOPED_TRACE(testing::Message() << "LookRotation" << c.forward << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
        // Right is perpendicular to both the hint and forward, which fixes the roll about the
        // viewing direction.
        EXPECT_TRUE(Near(q * Vector3::right(), Vector3::Cross(c.up, c.forward).normalized()));
        // The hint need not be perpendicular to forward, so the resulting up may tilt away from it
        // but must stay on its side.
        EXPECT_GT(Vector3::Dot(q * Vector3::up(), c.up), 0.0f);
    }
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward still yields a rotation that faces forward.
    const Quaternion up = Quaternion::LookRotation(Vector3(0, 5, 0));
    EXPECT_TRUE(Near(up * Vector3::forward(), Vector3::up()));
    // The cross product with the up hint vanishes here, so this confirms that the fallback still
    // yields a unit quaternion.
    EXPECT_NEAR(Quaternion::Dot(up, up), 1.0f, 1e-5f);
}

TEST(Quaternion, SlerpAndLerpHalfway) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Lerp and Slerp agree at the midpoint by symmetry; at other fractions they generally differ.
    EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 3.0f), b);
    // Without the clamp, a factor of 2 carries the 90 degree turn on to 180.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // The same end rotation written as -q still takes the short way.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0));
    // A quarter of 170 is 42.5, which shows the constant angular speed; a normalised linear blend
    // would reach only about 36 degrees.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, Quaternion::Euler(0, 170, 0), 0.25f)), 42.5f, 1e-2f);
}

TEST(Quaternion, AngleRotateTowardsAndInverse) {
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), b), 90.0f, 1e-3f);
    // Using the signed dot product of -1 would report a full 360 degrees between these two equal
    // rotations.
    EXPECT_EQ(Quaternion::Angle(b, Quaternion(-b.x, -b.y, -b.z, -b.w)), 0.0f);
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), b, 30), Quaternion::Euler(0, 30, 0));
    // A step of 200 exceeds the 90 degrees that remain, so it stops at the target.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), b, 200), b);
    EXPECT_EQ(Quaternion::Inverse(b) * b, Quaternion::identity());
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(b) * (b * v), v));
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up())));
    // Pitch first takes up to forward, then yaw takes forward to right.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right()));
}

TEST(Quaternion, FromToRotationIncludingOppositeDirections) {
    struct Case { Vector3 from, to; };
    // For opposite directions the cross product is zero and gives no axis, yet a half turn must
    // still come out. The last case shows that input lengths do not matter.
    for (const Case& c : {Case{Vector3::forward(), Vector3::right()}, Case{Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
                          Case{Vector3::forward(), Vector3::back()}, Case{Vector3::up(), Vector3::down()},
                          Case{Vector3::right(), Vector3::right() * 4.0f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
    }
    // The expected turn is purely about up, so any added twist around the target direction would
    // fail here.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    const Vector3 axis = Vector3(1, 2, 3).normalized();
    float angle = 0;
    Vector3 out;
    Quaternion::AngleAxis(75, axis).ToAngleAxis(angle, out);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(out, axis));
    // A rotation of zero has no axis of its own, so right is reported as the fallback, replacing
    // the values from the previous call.
    Quaternion::identity().ToAngleAxis(angle, out);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(out, Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
}
