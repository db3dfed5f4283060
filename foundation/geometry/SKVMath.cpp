/*
 * Finds outline points by reducing each shape to segments and arcs. The square functions use the
 * signs of the query point to pick one corner, build the two edges that leave it, and keep the
 * nearer candidate from FindNearestPointOnLine. The rounded square shortens those edges at the
 * corner and lets a quarter arc compete with them.
 */
#include "foundation/geometry/SKVMath.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The diagonal direction of the quadrant the point lies in, an axis counting as positive.
Vector3 QuadrantDiagonal(const Vector3& point) {
    return Vector3(Mathf::Sign(point.x), 0.0f, Mathf::Sign(point.z)).normalized();
}

// The two edges meeting at a corner run along the diagonal turned by +135 and by -135 degrees.
constexpr float kEdgeTurns[2] = {135.0f, -135.0f};

Vector3 Turned(const Vector3& direction, float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::up()) * direction;
}

}  // namespace

Vector3 SKVMath::FindNearestPointOnLine(const Vector3& origin, const Vector3& end, const Vector3& point) {
    Vector3 dir = end - origin;
    const float length = dir.magnitude();
    dir = dir.normalized();
    // The projection is clamped to the segment: from the origin to (10, 0, 0), the point (14, 0,
    // 3) projects to 14 and yields the end at 10.
    const float t = Mathf::Clamp(Vector3::Dot(point - origin, dir), 0.0f, length);
    return origin + dir * t;
}

float SKVMath::IsoscelesRightTriangleHypotenuse(float side) { return std::sqrt(2.0f * side * side); }

Vector3 SKVMath::ClosestPointOnQuarterArc(const Vector3& point, const Vector3& center, const Vector3& arcA,
                                          const Vector3& arcB, float radius) {
    const Vector3 a = (arcA - center).normalized();
    const Vector3 b = (arcB - center).normalized();
    const Vector3 p = (point - center).normalized();
    const float da = Vector3::Dot(a, p);
    const float db = Vector3::Dot(b, p);
    // Two positive dot products mean the point lies between the arc ends, which holds only when
    // the directions to arcA and arcB are perpendicular.
    if (da > 0.0f && db > 0.0f) return center + p * radius;
    if (da < 0.0f && db < 0.0f) return center - p * radius;
    return (arcA - point).sqrMagnitude() < (arcB - point).sqrMagnitude() ? arcA : arcB;
}

Vector3 SKVMath::ClosestPointOnSquare(const Vector3& position, float sideLength, const Vector3& point) {
    const Vector3 n = QuadrantDiagonal(point);
    // Half the side gives the distance from centre to corner along the diagonal: side 10 gives
    // about 7.07, which is 5 on x and 5 on z.
    const Vector3 corner = position + n * IsoscelesRightTriangleHypotenuse(sideLength / 2.0f);
    Vector3 best;
    float bestSqr = Mathf::Infinity;
    for (float turn : kEdgeTurns) {
        const Vector3 e = Turned(n, turn);
        const Vector3 candidate = FindNearestPointOnLine(corner, corner + e * sideLength, point);
        const float sqr = (candidate - point).sqrMagnitude();
        if (sqr < bestSqr) {
            best = candidate;
            bestSqr = sqr;
        }
    }
    return best;
}

Vector3 SKVMath::ClosestPointOnRoundedSquare(const Vector3& center, const Vector3& point, float sideLength,
                                             float cornerRadius) {
    const Vector3 q(point.x, center.y, point.z);
    const Vector3 n = QuadrantDiagonal(point);
    const float h = IsoscelesRightTriangleHypotenuse(sideLength / 2.0f);
    const Vector3 corner = n * h;
    // The arc's centre lies cornerRadius in from both edges. With side 10 and radius 2 in the
    // positive quadrant, the corner is (5, 0, 5) and the arc centre (3, 0, 3).
    const Vector3 arcCenter = n * (h - IsoscelesRightTriangleHypotenuse(cornerRadius));

    Vector3 arcEnds[2];
    Vector3 best;
    float bestSqr = Mathf::Infinity;
    for (int i = 0; i < 2; ++i) {
        const Vector3 e = Turned(n, kEdgeTurns[i]);
        // The edge starts where the arc touches it, at (5, 0, 3) and (3, 0, 5) in the same
        // example, so the outline has no gap.
        const Vector3 start = corner + e * cornerRadius;
        arcEnds[i] = start;
        const Vector3 candidate = FindNearestPointOnLine(start, start + e * (sideLength - cornerRadius), q);
        const float sqr = (candidate - q).sqrMagnitude();
        if (sqr < bestSqr) {
            best = candidate;
            bestSqr = sqr;
        }
    }
    const Vector3 arc = ClosestPointOnQuarterArc(q, arcCenter, arcEnds[0], arcEnds[1], cornerRadius);
    // For (1, 0, 1) in that example the arc offers a point about 4.8 away while an edge is 4 away,
    // so the edge point stays. A tie also keeps the edge.
    return (arc - q).sqrMagnitude() < bestSqr ? arc : best;
}
