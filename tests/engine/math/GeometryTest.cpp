/*
 * Exercises the 2D rectangle, the axis-aligned box, the plane and the ray, mostly at their
 * boundaries: shared edges, touching faces, parallel rays and rays that start inside. The ray
 * tests run tables of cases and check both the returned hit flag and the distance written through
 * the output argument, because the distance has a defined value on a miss too. Rays carry unit
 * directions, so those distances are in world units.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(10, 20, 30, 40);
    struct Case { Vector2 point; bool inside; };
    // The rectangle is given as x, y, width and height, so it spans 10 to 40 in x and 20 to 60 in
    // y.
    for (const Case& c : {Case{{10, 20}, true}, Case{{25, 40}, true}, Case{{39.999f, 59.999f}, true},
                          Case{{40, 30}, false}, Case{{20, 60}, false}, Case{{9.999f, 30}, false},
                          Case{{40, 60}, false}, Case{{10, 59.99f}, true}}) {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // Neighbouring cells never both claim their shared edge.
    const Rect right(40, 20, 30, 40);
    EXPECT_FALSE(r.Contains({40, 30}) && right.Contains({40, 30}));
    // A negative size covers the same area from the opposite corner: 40 - 30 = 10 and 60 - 40 =
    // 20, so (10, 20) is still a contained minimum edge.
    EXPECT_TRUE(Rect(40, 60, -30, -40).Contains({10, 20}));
}

TEST(Rect, PropertiesOverlapsAndNormalisedPoints) {
    const Rect r = Rect::MinMaxRect(-1, 2, 3, 10);
    EXPECT_EQ(r, Rect(-1, 2, 4, 8));
    EXPECT_EQ(r.center(), Vector2(1, 6));
    EXPECT_EQ(r.size(), Vector2(4, 8));
    EXPECT_EQ(r.max(), Vector2(3, 10));
    EXPECT_TRUE(r.Overlaps(Rect(2, 9, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(3, 2, 5, 5)));  // touching along an edge only
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.25f, 0.5f}), Vector2(0, 6));
    // The normalised input is clamped to 0..1 first, so (2, -1) acts as (1, 0) and gives the
    // corner (3, 2).
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(3, 2));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 6}), Vector2(0.25f, 0.5f));
    EXPECT_EQ(Rect::PointToNormalized(r, {100, -100}), Vector2(1, 0));
}

TEST(Bounds, IntersectRay) {
    // Bounds takes a centre and a full size, so this box spans -1 to 1 on each axis. The diagonal
    // ray from (-4, -4, -4) therefore enters after 3 units per axis, at sqrt(9 + 9 + 9).
    const Bounds box({0, 0, 0}, {2, 2, 2});
    struct Case { Ray ray; bool hit; float distance; };
    for (const Case& c : {Case{Ray({0, 0, -5}, Vector3::forward()), true, 4},
                          Case{Ray({0, 0, -5}, Vector3::back()), false, 0},
                          Case{Ray({0, 0, 0}, Vector3::right()), true, 0},       // starts inside
                          Case{Ray({5, 0.5f, 0}, Vector3::left()), true, 4},
                          Case{Ray({0, 3, -5}, Vector3::forward()), false, 0},   // parallel, beside it
                          Case{Ray({1, 0, -5}, Vector3::forward()), true, 4},    // grazing a face
                          Case{Ray({-4, -4, -4}, Vector3::one()), true, std::sqrt(27.0f)},
                          Case{Ray({-4, -4, 4}, Vector3::one()), false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.ray);
        // A miss must overwrite this with 0, so the -1 would show up if the output were left
        // alone.
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
}

TEST(Bounds, GrowingContainmentAndDistance) {
    // A zero-size box is a single point, and it stays part of the box as it grows.
    Bounds b({1, 1, 1}, Vector3::zero());
    b.Encapsulate(Vector3(-1, 3, 1));
    EXPECT_EQ(b.min(), Vector3(-1, 1, 1));
    EXPECT_EQ(b.max(), Vector3(1, 3, 1));
    b.Encapsulate(Bounds({0, 0, 5}, {2, 2, 2}));
    EXPECT_EQ(b.min(), Vector3(-1, -1, 1));
    EXPECT_EQ(b.max(), Vector3(1, 3, 6));
    // The amount is added to the full size, not to each side: (2, 4, 5) becomes (4, 6, 7).
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(4, 6, 7));

    const Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(unit.Contains({1, 1, 1}));  // surface counts
    EXPECT_FALSE(unit.Contains({1.001f, 0, 0}));
    // The second box spans 1 to 3 in x, so the two share just the face at x = 1, and that counts
    // as intersecting.
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    // The closest point is (1, 1, 0), which leaves offsets of 3 and 4, and 9 + 16 = 25.
    EXPECT_FLOAT_EQ(unit.SqrDistance({4, 5, 0}), 25.0f);
}

TEST(Plane, Raycast) {
    const Plane ground(Vector3::up(), Vector3(0, 2, 0));
    struct Case { Ray ray; bool hit; float enter; };
    // The slanted ray drops 8 units while moving 8 sideways, hence 8 * sqrt(2). A plane behind the
    // origin returns false but still reports the negative distance, while a parallel ray reports
    // 0.
    for (const Case& c : {Case{Ray({0, 10, 0}, Vector3::down()), true, 8},
                          Case{Ray({3, 10, 3}, Vector3(0, -1, 1)), true, 8 * std::sqrt(2.0f)},
                          Case{Ray({0, 10, 0}, Vector3::up()), false, -8},   // plane behind the ray
                          Case{Ray({0, 10, 0}, Vector3::right()), false, 0},  // parallel
                          Case{Ray({0, -1, 0}, Vector3::up()), true, 3}}) {
        SCOPED_TRACE(testing::Message() << c.ray);
        float enter = 99;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 2.0f, 1e-4f);
        }
    }
}

TEST(Plane, SidesDistancesAndThreePoints) {
    const Plane p(Vector3(0, 3, 0), Vector3(0, 2, 0));  // the normal is normalised
    EXPECT_EQ(p.normal, Vector3::up());
    // The stored distance is minus the dot product of the normal and a point on the plane. A
    // point's signed distance is then its dot product with the normal plus this value: 7 - 2 = 5
    // for the next check.
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 7, 1}), 5.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, -1, 1}), -3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.GetSide({0, 1, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 9, -2}), Vector3(4, 2, -2));
    // Clockwise from above: origin, forward, right gives a plane facing up.
    const Plane three(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_EQ(three.normal, Vector3::up());
    EXPECT_FLOAT_EQ(three.distance, -1.0f);
}

TEST(Ray, DirectionIsNormalised) {
    const Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vector3::forward());
    // With the direction scaled to unit length, 2 means two world units; an unscaled (0, 0, 10)
    // would land at z = 23.
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 2, 5));
}
