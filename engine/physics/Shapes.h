#pragma once
// World-space collision shapes as the physics world keeps them between steps, and the exact
// tests the queries and the trigger pass run on them (rays, sphere sweeps, overlaps).
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::shapes {

enum class Kind { Box, Sphere, Capsule };

// An axis-aligned box as min/max corners: the broad phase's currency.
struct Aabb {
    Vector3 min;
    Vector3 max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    Aabb Union(const Aabb& o) const { return {Vector3::Min(min, o.min), Vector3::Max(max, o.max)}; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Bounds ToBounds() const {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }
};

struct Shape {
    Kind kind = Kind::Sphere;
    Vector3 center;                                   // box and sphere centre; capsule midpoint
    Quaternion rotation = Quaternion::identity();     // box orientation
    // The box's own axes in the world (the rotation's columns), made once so that the exact
    // tests project onto them instead of rotating by the quaternion per query.
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;                              // box
    float radius = 0.0f;                              // sphere and capsule
    Vector3 a, b;                                     // capsule segment ends
    Aabb aabb;

    static Shape MakeBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
    static Shape MakeSphere(const Vector3& center, float radius);
    static Shape MakeCapsule(const Vector3& a, const Vector3& b, float radius);
};

// The point of the shape nearest to p; p itself when it is inside.
Vector3 ClosestPoint(const Shape& s, const Vector3& p);
bool Contains(const Shape& s, const Vector3& p);
bool Overlaps(const Shape& s, const Shape& t);
// The shape against a sphere, without the box test Overlaps starts with.
bool OverlapsSphere(const Shape& s, const Vector3& center, float radius);

struct Hit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// A ray (unit direction) against the surface. A ray starting inside the shape does not hit it.
bool Raycast(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, Hit& hit);
// The distance Raycast would report, without the point and normal: a nearest-hit search needs
// those only for the winner.
bool RaycastDistance(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance);
// A sphere swept along the ray. A shape the sphere already overlaps at the start is hit at
// distance 0, its normal facing against the sweep and the point the shape's nearest to the origin.
bool SphereCast(const Shape& s, const Vector3& origin, float radius, const Vector3& dir, float maxDistance, Hit& hit);

// Slab test of a ray against an aabb within [0, maxDistance]: the entry distance (0 from inside),
// or infinity on a miss.
inline float RayAabbEnter(const Aabb& box, const Vector3& origin, const Vector3& invDir, float maxDistance) {
    float enter = 0.0f, exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float inv = invDir[i], o = origin[i];
        if (inv == Mathf::Infinity) {
            if (o < box.min[i] || o > box.max[i]) return Mathf::Infinity;
            continue;
        }
        float t1 = (box.min[i] - o) * inv, t2 = (box.max[i] - o) * inv;
        if (t1 > t2) std::swap(t1, t2);
        enter = t1 > enter ? t1 : enter;
        exit = t2 < exit ? t2 : exit;
        if (enter > exit) return Mathf::Infinity;
    }
    return enter;
}

}  // namespace engine::shapes
