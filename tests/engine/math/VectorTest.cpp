/*
 * Exercises the vector classes through small independent cases: constants go in, and the result is
 * compared with a value worked out by hand. No case shares state with another, so they can run in
 * any order. Three kinds of comparison are used, and the choice matters: EXPECT_EQ on vectors goes
 * through the type's own operator==, Near takes a tolerance, and plain component comparison is
 * used where the last bit counts. The integer vectors come last, together with their use as hash
 * keys.
 */
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "MathExpect.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using mathtest::Near;

// The three products are the cyclic turns of up, forward, right. Swapping the operands of a cross
// product flips its sign, so a change of handedness fails all three.
TEST(Vector3, CrossFollowsTheLeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

TEST(Vector3, SignedAngleIsPositiveForPositiveRotationAboutTheAxis) {
    struct Case { Vector3 from, to, axis; float angle; };
    // The second and third rows take the first and flip either the target or the axis, and each
    // flip turns the sign. (1, 0, 1) is not of unit length, so lengths must cancel out. For
    // forward to back the cross product is zero and gives no sign, and the result has to come out
    // as +180.
    for (const Case& c : {Case{Vector3::forward(), Vector3::right(), Vector3::up(), 90},
                          Case{Vector3::forward(), Vector3::left(), Vector3::up(), -90},
                          Case{Vector3::forward(), Vector3::right(), Vector3::down(), -90},
                          Case{Vector3::forward(), Vector3::down(), Vector3::right(), 90},
                          Case{Vector3::right(), Vector3::up(), Vector3::forward(), 90},
                          Case{Vector3::forward(), Vector3(1, 0, 1), Vector3::up(), 45},
                          Case{Vector3::forward(), Vector3::back(), Vector3::up(), 180}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " about " << c.axis);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f);
        // Angle ignores the axis, so it must equal the size of the signed angle in each row.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.angle), 1e-3f);
    }
    // A zero vector has no direction; the result is 0 instead of a NaN from dividing by its
    // length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(Vector2, SignedAngleIsCounterClockwise) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    // Neither vector has unit length. The dot product is 1 * -1 + 1 * 1 = 0, hence 90 degrees.
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(-1, 1)), 90.0f, 1e-4f);
}

TEST(Vector3, NormalizedAndMagnitude) {
    EXPECT_NEAR(Vector3(3, 4, 12).magnitude(), 13.0f, 1e-5f);
    // 9 + 16 + 144 = 169. Small whole numbers are exact in a float, so no tolerance is needed
    // here, unlike for the square root above.
    EXPECT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169.0f);
    EXPECT_TRUE(Near(Vector3(0, 0, 5).normalized(), Vector3::forward()));
    EXPECT_TRUE(Near(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero(), 0.0f));  // too short to trust
    Vector3 v(0, -2, 0);
    // Normalize changes v in place, while normalized() returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
}

// This pins how much EXPECT_EQ on Vector3 proves elsewhere: a difference of about 1e-6 in one
// component counts as equal, and 1e-4 does not.
TEST(Vector3, EqualityToleratesRoundingOnly) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
}

TEST(Vector3, MoveTowardsLandsExactlyAndClampMagnitudeShortens) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    const Vector3 target(1, 2, 3);
    // Only 0.5 is left and the step is 1, so the move must end on the target instead of passing
    // it.
    const Vector3 reached = Vector3::MoveTowards(Vector3(0.5f, 2, 3), target, 1);
    // Components are compared one by one because operator== would also accept a near miss.
    EXPECT_TRUE(reached.x == target.x && reached.y == target.y && reached.z == target.z);
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0)));
    // A vector already shorter than the limit keeps its length and is not stretched to 2.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0)));
}

TEST(Vector3, ProjectionAndReflection) {
    // The axis has length 2, so the scale must divide by its squared length: 8 / 4 = 2, and 2 *
    // (0, 2, 0) = (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    // A zero axis would give 0 / 0, so the expected answer is the zero vector.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5)));
    // v - 2(v.n)n with v.n = -1 gives (1, -1, 0) + (0, 2, 0).
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
}

TEST(Vector3, LerpClampsAndComponentWiseHelpers) {
    const Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), Vector3(5, 10, 15)));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2.0f), b));
    // The unclamped form goes on past b to (20, 40, 60), where Lerp treats 2 as 1.
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), b * 2.0f));
    EXPECT_TRUE(Near(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12)));
    // The result mixes both inputs, since each component is chosen on its own.
    EXPECT_TRUE(Near(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3)));
    EXPECT_TRUE(Near(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4)));
    EXPECT_NEAR(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f, 1e-5f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target(10, -5, 3);
    Vector3 current, velocity;
    for (int frame = 0; frame < 600; ++frame) {
        // The velocity is carried from call to call through the reference, so the same variable
        // must be passed each frame. 600 frames are 10 s, or 40 smoothing times.
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // Past the target means the remaining offset points away from where we started.
        ASSERT_GE(Vector3::Dot(target - current, target), -1e-4f);
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));
}

TEST(Vector, ConversionsBetweenSizes) {
    // Copy initialisation compiles only while the conversions stay implicit. Growing fills the new
    // component with 0.
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    const Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree, Vector2(1, 2));
    const Vector4 fromThreeToFour = Vector3(1, 2, 3);
    EXPECT_EQ(fromThreeToFour, Vector4(1, 2, 3, 0));
    // Narrowing drops w and does not divide by it; otherwise the result would be (0.25, 0.5,
    // 0.75).
    const Vector3 fromFour = Vector4(1, 2, 3, 4);
    EXPECT_EQ(fromFour, Vector3(1, 2, 3));
}

TEST(Vector, IndexingReadsAndWritesAndRejectsBadIndices) {
    Vector4 v(1, 2, 3, 4);
    v[2] = 7;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_EQ(v[3], 4.0f);
    // Both ends are covered: 4 is one past w, and -1 lies below x.
    EXPECT_THROW(v[4], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
}

TEST(VectorInt, ArithmeticEqualityAndHashing) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4) * 2, Vector2Int(7, 10));
    EXPECT_EQ(-Vector3Int(1, -2, 3), Vector3Int(-1, 2, -3));
    EXPECT_NE(Vector2Int(1, 2), Vector2Int(2, 1));
    EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
    // Floor goes down, so -0.5 becomes -1 where a plain cast would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.7f)), Vector2Int(-1, 1));
    // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(2.5f, 3.5f, -0.6f)), Vector3Int(2, 4, -1));
    const Vector2 asFloat = Vector2Int(3, -4);
    EXPECT_EQ(asFloat, Vector2(3, -4));

    // Every cell of a grid, negative coordinates included, is a distinct key.
    std::unordered_set<Vector2Int> cells;
    std::unordered_set<Vector3Int> voxels;
    for (int x = -8; x < 8; ++x)
        for (int y = -8; y < 8; ++y) {
            cells.insert({x, y});
            // The third coordinate follows from the first two, so there are again 16 * 16 = 256
            // distinct keys.
            voxels.insert({x, y, x - y});
        }
    EXPECT_EQ(cells.size(), 256u);
    EXPECT_EQ(voxels.size(), 256u);
    // Swapped coordinates must stay separate keys, and at() throws if the lookup misses.
    std::unordered_map<Vector2Int, int> byCell{{{-1, 0}, 1}, {{0, -1}, 2}};
    EXPECT_EQ(byCell.at({0, -1}), 2);
}
