#pragma once
// Closest points on segments, squares and rounded squares in the ground plane; the battle's
// landing zone snaps a touch onto its outline with these.
#include "engine/math/Vector3.h"

class SKVMath {
public:
    // The point of the segment origin-end nearest to `point`; origin when the segment is empty.
    static engine::Vector3 FindNearestPointOnLine(const engine::Vector3& origin, const engine::Vector3& end,
                                                  const engine::Vector3& point);
    // The hypotenuse of a right triangle with two sides of length `side`: sqrt(2 side^2).
    static float IsoscelesRightTriangleHypotenuse(float side);
    // The quarter circle around `center` from arcA to arcB. A point outside the quarter's wedge
    // gets the nearer arc end, and one behind the centre the arc point opposite it.
    static engine::Vector3 ClosestPointOnQuarterArc(const engine::Vector3& point, const engine::Vector3& center,
                                                    const engine::Vector3& arcA, const engine::Vector3& arcB,
                                                    float radius);
    // The outline of an axis-aligned square around `position`. Only the two edges at the corner
    // of the point's quadrant are tried, the quadrant taken from the point's own signs of x and z
    // (callers centre the square on the world origin).
    static engine::Vector3 ClosestPointOnSquare(const engine::Vector3& position, float sideLength,
                                                const engine::Vector3& point);
    // The same square around the world origin with corners rounded to `cornerRadius`; only
    // center.y is used, as the height of the query point.
    static engine::Vector3 ClosestPointOnRoundedSquare(const engine::Vector3& center, const engine::Vector3& point,
                                                       float sideLength, float cornerRadius);
};
