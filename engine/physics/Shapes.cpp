/*
 * Runs exact geometric tests on world-space boxes, spheres and capsules. The Make functions fill a
 * shape together with its enclosing aabb, and the queries then switch on its kind. Box tests first
 * move the query into the box's own frame, where the box is centred on the origin and aligned with
 * the axes. Sweeping a sphere is treated as casting a ray at a shape grown by the sphere's radius.
 * Ray directions must have unit length, because ray parameters are returned as distances. Nothing
 * here keeps state between calls.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {

// Serves as the near-zero bound for direction components as well as for squared lengths and their
// products.
constexpr float kParallel = 1e-9f;

Vector3 Axis(int i) { return i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward(); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A segment whose ends coincide is a point, and dividing by its length would fail.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of two segments (p1,q1) and (p2,q2); returns the squared distance.
float SegmentSegmentSqr(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kParallel && e <= kParallel) return r.sqrMagnitude();
    // The first segment is a point here, so s stays 0 and only the place on the second is sought.
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have many equally close pairs, so s = 0 is as good a start as
            // another; t and the clamps below settle the rest.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the old s no longer fits, so the
            // nearest point to that end is found again on the first.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Dotting with the three axes undoes the box's rotation. It keeps lengths only because the axes
// are perpendicular and of unit length.
Vector3 LocalDirection(const Shape& box, const Vector3& d) {
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}
Vector3 ToLocal(const Shape& box, const Vector3& p) { return LocalDirection(box, p - box.center); }
Vector3 ToWorld(const Shape& box, const Vector3& p) {
    return box.center + box.axes[0] * p.x + box.axes[1] * p.y + box.axes[2] * p.z;
}

Vector3 ClampToBox(const Vector3& local, const Vector3& e) {
    return {std::clamp(local.x, -e.x, e.x), std::clamp(local.y, -e.y, e.y), std::clamp(local.z, -e.z, e.z)};
}

float SqrDistanceToBox(const Shape& box, const Vector3& p) {
    const Vector3 local = ToLocal(box, p);
    return (ClampToBox(local, box.halfExtents) - local).sqrMagnitude();
}

// Entry distance of a ray into a box centred on the origin; false when it starts inside.
bool RayBoxLocal(const Vector3& o, const Vector3& d, const Vector3& e, float maxDistance, float& t, Vector3& n) {
    // A start inside or on the surface counts as no hit; SphereCast deals with such starts before
    // it gets this far.
    if (std::fabs(o.x) <= e.x && std::fabs(o.y) <= e.y && std::fabs(o.z) <= e.z) return false;
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it either starts between
        // them or misses. This also avoids dividing by almost zero.
        if (std::fabs(d[i]) < kParallel) {
            if (std::fabs(o[i]) > e[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-e[i] - o[i]) * inv, t2 = (e[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // The box is entered when the last of the three slabs is entered, and that slab's axis
        // gives the face. From x = -5 along +x at a box of half size 1, t1 is 4 and t2 is 6, so
        // the entry is 4 on the x axis.
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
    }
    if (axis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return false;
    t = enter;
    // The normal faces against the ray: travel along +x enters through the -x face.
    n = Axis(axis) * (d[axis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float maxDistance, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d), cc = m.sqrMagnitude() - r * r;
    // Rejects a start inside or on the sphere, and a start outside that is moving away from the
    // centre.
    if (cc <= 0.0f || b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The smaller root is the near side. With the centre 5 ahead and radius 1, b is -5, cc is 24
    // and disc is 1, so t is 4.
    t = -b - std::sqrt(disc);
    return t >= 0.0f && t <= maxDistance;
}

// A capsule is a cylinder and two end spheres: the first entry is the nearest entry of the parts.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float maxDistance,
                float& t) {
    // Must come before the part tests: a start inside the cylinder but outside both end spheres
    // could otherwise report a sphere surface within the capsule.
    if ((ClosestOnSegment(a, b, o) - o).sqrMagnitude() <= r * r) return false;
    float best = Mathf::Infinity, candidate = 0.0f;
    const Vector3 ba = b - a, oa = o - a;
    const float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
    const float qa = baba - bard * bard;
    // For a ray along the capsule's axis qa is about 0, and a segment of no length has no side. In
    // both cases only the end spheres can be hit.
    if (baba > kParallel && qa > kParallel * baba) {
        const float qb = baba * Vector3::Dot(d, oa) - baoa * bard;
        const float qc = baba * oa.sqrMagnitude() - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0.0f) {
            candidate = (-qb - std::sqrt(h)) / qa;
            // Height along the axis, scaled by the segment's length so that it runs from 0 to
            // baba. Entries beyond either end lie on the endless cylinder, not on the capsule, and
            // are left to the spheres.
            const float y = baoa + candidate * bard;
            if (candidate >= 0.0f && y > 0.0f && y < baba) best = candidate;
        }
    }
    if (RaySphere(o, d, a, r, maxDistance, candidate)) best = std::min(best, candidate);
    if (RaySphere(o, d, b, r, maxDistance, candidate)) best = std::min(best, candidate);
    // The infinity test is needed as well, because with an infinite maxDistance a miss would pass
    // the comparison.
    if (!(best <= maxDistance) || std::isinf(best)) return false;
    t = best;
    return true;
}

// The convex squared distance from points of a segment to a box, minimised by golden-section search.
float SegmentBoxSqr(const Shape& box, const Vector3& a, const Vector3& b) {
    const Vector3 la = ToLocal(box, a), lb = ToLocal(box, b);
    // Works in box space, so the box axes are projected onto only twice, not once per sample.
    auto f = [&](float t) {
        const Vector3 p = la + (lb - la) * t;
        return (ClampToBox(p, box.halfExtents) - p).sqrMagnitude();
    };
    constexpr float kRatio = 0.618033988749895f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each round keeps about 0.618 of the interval and reuses one of its two samples, so 1e-6 is
    // reached after about 29 rounds. The cap of 40 covers rounding that stalls the shrinking.
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kRatio * (hi - lo), f1 = f(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kRatio * (hi - lo), f2 = f(x2);
        }
    }
    // The search only closes in on the ends and never samples them, so they are tried directly; a
    // capsule's nearest point is often an end.
    return std::min({f(0.0f), f(1.0f), f((lo + hi) * 0.5f)});
}

// Separating-axis test of two oriented boxes (the 15 candidate axes).
bool BoxBox(const Shape& p, const Shape& q) {
    Vector3 A[3], B[3];
    for (int i = 0; i < 3; ++i) {
        A[i] = p.axes[i];
        B[i] = q.axes[i];
    }
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A[i], B[j]);
            // Two nearly parallel edges give a cross product near zero, where rounding could show
            // a false gap. The small addition prevents that, at the price of counting boxes a hair
            // apart as overlapping.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vector3 tw = q.center - p.center;
    // The offset is expressed in p's axes, so the tests below need only t, R and the half extents.
    const float t[3] = {Vector3::Dot(tw, A[0]), Vector3::Dot(tw, A[1]), Vector3::Dot(tw, A[2])};
    const Vector3& ea = p.halfExtents;
    const Vector3& eb = q.halfExtents;
    // The boxes are apart if the centre offset along one of p's face normals exceeds the sum of
    // both boxes' reach along it. The next two loops repeat this for q's normals and for the nine
    // edge pairs.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb.x * AbsR[i][0] + eb.y * AbsR[i][1] + eb.z * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * AbsR[0][j] + ea.y * AbsR[1][j] + ea.z * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The cross product of edge i of p and edge j of q has no part along either edge, so just
        // the other two extents of each box add to the reach.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Sweep against a box: the box grown by the radius is three face-grown boxes and twelve edge capsules.
bool SweepBox(const Shape& box, const Vector3& origin, float radius, const Vector3& dir, float maxDistance, float& t) {
    // The change of frame keeps lengths, so the distance found in box space is valid in the world
    // without conversion.
    const Vector3 o = ToLocal(box, origin), d = LocalDirection(box, dir);
    const Vector3 e = box.halfExtents;
    float best = Mathf::Infinity, candidate = 0.0f;
    Vector3 normal;
    for (int i = 0; i < 3; ++i) {
        Vector3 grown = e;
        // Each box grows along one axis only. Growing all three at once would give square corners
        // that stick out past the rounded shape a sphere really touches.
        grown[i] += radius;
        if (RayBoxLocal(o, d, grown, maxDistance, candidate, normal)) best = std::min(best, candidate);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // For each axis the two bits of corner pick the signs on the other two, giving the four
        // edges parallel to it. With axis 0, corner 3 is the edge at +y and +z. The capsule ends
        // also round off the box's corners.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 a;
            a[u] = (corner & 1) ? e[u] : -e[u];
            a[v] = (corner & 2) ? e[v] : -e[v];
            a[axis] = -e[axis];
            Vector3 b = a;
            b[axis] = e[axis];
            if (RayCapsule(o, d, a, b, radius, maxDistance, candidate)) best = std::min(best, candidate);
        }
    }
    if (!(best <= maxDistance) || std::isinf(best)) return false;
    t = best;
    return true;
}

}  // namespace

Shape Shape::MakeBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    // Clamping to the range from -e to e needs e to be non-negative, so mirrored sizes are made
    // positive here.
    s.halfExtents = Abs(halfExtents);
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
        s.axes[i] = rotation * Axis(i);
        // Adds up how far each half edge reaches along the world axes. A cube of half size 1
        // turned by 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x and z, and 1 in y.
        reach = reach + Abs(s.axes[i]) * s.halfExtents[i];
    }
    s.aabb = {center - reach, center + reach};
    return s;
}

Shape Shape::MakeSphere(const Vector3& center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    const Vector3 r = Vector3::one() * s.radius;
    s.aabb = {center - r, center + r};
    return s;
}

Shape Shape::MakeCapsule(const Vector3& a, const Vector3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    const Vector3 r = Vector3::one() * s.radius;
    s.aabb = {Vector3::Min(a, b) - r, Vector3::Max(a, b) + r};
    return s;
}

Vector3 ClosestPoint(const Shape& s, const Vector3& p) {
    switch (s.kind) {
        case Kind::Box: return ToWorld(s, ClampToBox(ToLocal(s, p), s.halfExtents));
        case Kind::Sphere:
        case Kind::Capsule: {
            // A sphere is handled as a capsule whose core is a single point.
            const Vector3 core = s.kind == Kind::Sphere ? s.center : ClosestOnSegment(s.a, s.b, p);
            const Vector3 d = p - core;
            const float len2 = d.sqrMagnitude();
            if (len2 <= s.radius * s.radius) return p;
            // The check above leaves only distances greater than the radius, so the divisor cannot
            // be zero.
            return core + d * (s.radius / std::sqrt(len2));
        }
    }
    return p;
}

bool Contains(const Shape& s, const Vector3& p) {
    switch (s.kind) {
        case Kind::Box: return SqrDistanceToBox(s, p) <= 0.0f;
        case Kind::Sphere: return (p - s.center).sqrMagnitude() <= s.radius * s.radius;
        case Kind::Capsule: return (ClosestOnSegment(s.a, s.b, p) - p).sqrMagnitude() <= s.radius * s.radius;
    }
    return false;
}

namespace {

}  // namespace

// Written out in plain floats: sphere overlaps are the commonest query and run per candidate.
bool OverlapsSphere(const Shape& s, const Vector3& c, float r) {
    switch (s.kind) {
        case Kind::Box: {
            // The same steps as ToLocal and ClampToBox; a change to the box frame must be made in
            // both places.
            const float vx = c.x - s.center.x, vy = c.y - s.center.y, vz = c.z - s.center.z;
            const Vector3* u = s.axes;
            const float lx = vx * u[0].x + vy * u[0].y + vz * u[0].z;
            const float ly = vx * u[1].x + vy * u[1].y + vz * u[1].z;
            const float lz = vx * u[2].x + vy * u[2].y + vz * u[2].z;
            const Vector3& e = s.halfExtents;
            const float dx = lx - std::clamp(lx, -e.x, e.x), dy = ly - std::clamp(ly, -e.y, e.y),
                        dz = lz - std::clamp(lz, -e.z, e.z);
            return dx * dx + dy * dy + dz * dz <= r * r;
        }
        case Kind::Sphere: {
            const float dx = c.x - s.center.x, dy = c.y - s.center.y, dz = c.z - s.center.z, reach = s.radius + r;
            return dx * dx + dy * dy + dz * dz <= reach * reach;
        }
        case Kind::Capsule: {
            const float abx = s.b.x - s.a.x, aby = s.b.y - s.a.y, abz = s.b.z - s.a.z;
            const float acx = c.x - s.a.x, acy = c.y - s.a.y, acz = c.z - s.a.z;
            const float len2 = abx * abx + aby * aby + abz * abz;
            const float t = len2 > 0.0f ? std::clamp((acx * abx + acy * aby + acz * abz) / len2, 0.0f, 1.0f) : 0.0f;
            const float dx = acx - abx * t, dy = acy - aby * t, dz = acz - abz * t, reach = s.radius + r;
            return dx * dx + dy * dy + dz * dz <= reach * reach;
        }
    }
    return false;
}

bool Overlaps(const Shape& s, const Shape& t) {
    // The cheap box test relies on aabb matching the other fields, so a shape altered by hand must
    // have it rebuilt.
    if (!s.aabb.Overlaps(t.aabb)) return false;
    if (t.kind == Kind::Sphere) return OverlapsSphere(s, t.center, t.radius);
    if (s.kind == Kind::Sphere) return OverlapsSphere(t, s.center, s.radius);
    // Swaps so that the box comes first. The recursion ends after one call, because the swapped
    // pair no longer matches this line.
    if (s.kind == Kind::Capsule && t.kind == Kind::Box) return Overlaps(t, s);
    switch (t.kind) {
        case Kind::Sphere: return false;  // handled above
        case Kind::Capsule: {
            if (s.kind == Kind::Box) return SegmentBoxSqr(s, t.a, t.b) <= t.radius * t.radius;
            const float r = s.radius + t.radius;
            return SegmentSegmentSqr(s.a, s.b, t.a, t.b) <= r * r;
        }
        case Kind::Box: return BoxBox(s, t);
    }
    return false;
}

// Uses the same tests as Raycast, so both agree on the distance. Read distance only when the
// result is true, as the sphere test may write it before rejecting the hit.
bool RaycastDistance(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance) {
    switch (s.kind) {
        case Kind::Box: {
            Vector3 n;
            return RayBoxLocal(ToLocal(s, origin), LocalDirection(s, dir), s.halfExtents, maxDistance, distance, n);
        }
        case Kind::Sphere: return RaySphere(origin, dir, s.center, s.radius, maxDistance, distance);
        case Kind::Capsule: return RayCapsule(origin, dir, s.a, s.b, s.radius, maxDistance, distance);
    }
    return false;
}

bool Raycast(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, Hit& hit) {
    float t = 0.0f;
    switch (s.kind) {
        case Kind::Box: {
            Vector3 n;
            if (!RayBoxLocal(ToLocal(s, origin), LocalDirection(s, dir), s.halfExtents, maxDistance, t, n)) return false;
            hit.distance = t;
            hit.point = origin + dir * t;
            // The normal was found in box space, so the axes turn it back into the world.
            hit.normal = s.axes[0] * n.x + s.axes[1] * n.y + s.axes[2] * n.z;
            return true;
        }
        case Kind::Sphere:
            if (!RaySphere(origin, dir, s.center, s.radius, maxDistance, t)) return false;
            hit.distance = t;
            hit.point = origin + dir * t;
            hit.normal = (hit.point - s.center).normalized();
            return true;
        case Kind::Capsule:
            if (!RayCapsule(origin, dir, s.a, s.b, s.radius, maxDistance, t)) return false;
            hit.distance = t;
            hit.point = origin + dir * t;
            // The line from the nearest core point gives the right normal on the side and on the
            // round ends alike.
            hit.normal = (hit.point - ClosestOnSegment(s.a, s.b, hit.point)).normalized();
            return true;
    }
    return false;
}

bool SphereCast(const Shape& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance, Hit& hit) {
    // Must come first, since the tests below report nothing for a start inside the grown shape.
    if (Overlaps(s, Shape::MakeSphere(origin, radius))) {
        hit.distance = 0.0f;
        hit.point = ClosestPoint(s, origin);
        hit.normal = -dir;
        return true;
    }
    float t = 0.0f;
    bool found = false;
    switch (s.kind) {
        case Kind::Box: found = SweepBox(s, origin, radius, dir, maxDistance, t); break;
        // Adding the radii turns the moving sphere into a point. A sphere of radius 0.5 moving at
        // one of radius 1, centred 5 ahead, stops at 3.5.
        case Kind::Sphere: found = RaySphere(origin, dir, s.center, s.radius + radius, maxDistance, t); break;
        case Kind::Capsule: found = RayCapsule(origin, dir, s.a, s.b, s.radius + radius, maxDistance, t); break;
    }
    if (!found) return false;
    const Vector3 centre = origin + dir * t;
    hit.distance = t;
    // The contact lies on the original shape, not on the grown one, so it is sought from where the
    // sphere's centre stopped.
    hit.point = ClosestPoint(s, centre);
    const Vector3 away = centre - hit.point;
    // With a radius of zero the centre can end on the surface itself, which leaves no direction to
    // normalise.
    hit.normal = away.sqrMagnitude() > 0.0f ? away.normalized() : -dir;
    return true;
}

}  // namespace engine::shapes
