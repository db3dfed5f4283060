// Closest points on segments, the quarter arc, the square and the rounded square.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/geometry/SKVMath.h"

using engine::Vector3;

namespace {

const float kRoot2 = std::sqrt(2.0f);

}  // namespace

TEST(SKVMathTest, NearestPointOnSegment) {
    struct Case {
        Vector3 origin, end, point, nearest;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, {10, 0, 0}, {4, 3, 0}, {4, 0, 0}},
             {{0, 0, 0}, {10, 0, 0}, {-5, 1, 0}, {0, 0, 0}},   // before the start
             {{0, 0, 0}, {10, 0, 0}, {15, -2, 0}, {10, 0, 0}}, // past the end
             {{2, 0, 2}, {2, 0, 2}, {9, 9, 9}, {2, 0, 2}},     // empty segment
             {{0, 0, 0}, {0, 0, -4}, {1, 0, -1}, {0, 0, -1}},
         }) {
        EXPECT_EQ(SKVMath::FindNearestPointOnLine(c.origin, c.end, c.point), c.nearest) << c.point;
    }
    EXPECT_FLOAT_EQ(SKVMath::IsoscelesRightTriangleHypotenuse(5), std::sqrt(50.0f));
    EXPECT_FLOAT_EQ(SKVMath::IsoscelesRightTriangleHypotenuse(-2), std::sqrt(8.0f));
}

TEST(SKVMathTest, QuarterArc) {
    const Vector3 c(3, 0, 3), a(5, 0, 3), b(3, 0, 5);
    // Inside the wedge: straight out from the centre.
    EXPECT_EQ(SKVMath::ClosestPointOnQuarterArc({20, 0, 20}, c, a, b, 2), Vector3(3 + kRoot2, 0, 3 + kRoot2));
    // Behind the centre: the arc point opposite the query.
    EXPECT_EQ(SKVMath::ClosestPointOnQuarterArc({0, 0, 0}, c, a, b, 2), Vector3(3 + kRoot2, 0, 3 + kRoot2));
    // Beside the wedge: the nearer end.
    EXPECT_EQ(SKVMath::ClosestPointOnQuarterArc({10, 0, 1}, c, a, b, 2), a);
    EXPECT_EQ(SKVMath::ClosestPointOnQuarterArc({1, 0, 10}, c, a, b, 2), b);
    EXPECT_EQ(SKVMath::ClosestPointOnQuarterArc({4, 0, 2}, c, a, b, 2), a);
    // At the centre itself both ends are equally near: arcB.
    EXPECT_EQ(SKVMath::ClosestPointOnQuarterArc(c, c, a, b, 2), b);
}

TEST(SKVMathTest, SquareOutline) {
    struct Case {
        Vector3 point, nearest;
    };
    // Side 10 around the origin: edges at x = +-5 and z = +-5.
    for (const Case& c : std::vector<Case>{
             {{20, 0, 2}, {5, 0, 2}},
             {{2, 0, 20}, {2, 0, 5}},
             {{20, 0, 20}, {5, 0, 5}},
             {{-8, 0, -1}, {-5, 0, -1}},
             {{1, 0, -9}, {1, 0, -5}},
             {{0, 0, 7}, {0, 0, 5}},   // on an axis
             {{-1, 0, 0}, {-5, 0, 0}},
             {{3, 0, 1}, {5, 0, 1}},   // inside, nearer the x edge
         }) {
        EXPECT_EQ(SKVMath::ClosestPointOnSquare({0, 0, 0}, 10, c.point), c.nearest) << c.point;
    }
}

TEST(SKVMathTest, RoundedSquareOutline) {
    struct Case {
        Vector3 point, nearest;
    };
    // Side 10, corner radius 2: straight edges up to 3 from the axes, arcs around (+-3, 0, +-3).
    for (const Case& c : std::vector<Case>{
             {{20, 0, 20}, {3 + kRoot2, 0, 3 + kRoot2}},  // the arc beats (5, 0, 3) and (3, 0, 5)
             {{20, 0, 1}, {5, 0, 1}},
             {{-1, 0, -20}, {-1, 0, -5}},
             {{-20, 0, 20}, {-3 - kRoot2, 0, 3 + kRoot2}},
             {{20, 0, 3}, {5, 0, 3}},                      // the seam of edge and arc
             {{0, 0, 9}, {0, 0, 5}},
         }) {
        EXPECT_EQ(SKVMath::ClosestPointOnRoundedSquare({0, 0, 0}, c.point, 10, 2), c.nearest) << c.point;
    }
    // The query's height comes from the centre, not from the point.
    EXPECT_EQ(SKVMath::ClosestPointOnRoundedSquare({0, 0, 0}, {20, 7, 1}, 10, 2), Vector3(5, 0, 1));
}

TEST(SKVMathTest, RoundedSquareNeverFartherThanTheSquareOffTheCorners) {
    // Away from the corners both outlines coincide; at a corner the rounded one is inside.
    for (float angle = 0; angle < 360; angle += 7.5f) {
        const float rad = angle * 3.14159265f / 180;
        const Vector3 p(std::sin(rad) * 30, 0, std::cos(rad) * 30);
        const Vector3 square = SKVMath::ClosestPointOnSquare({0, 0, 0}, 10, p);
        const Vector3 rounded = SKVMath::ClosestPointOnRoundedSquare({0, 0, 0}, p, 10, 2);
        EXPECT_LE(std::fabs(rounded.x), 5.0001f) << angle;
        EXPECT_LE(std::fabs(rounded.z), 5.0001f) << angle;
        EXPECT_GE((rounded - p).magnitude() + 1e-3f, (square - p).magnitude()) << angle;
    }
}
