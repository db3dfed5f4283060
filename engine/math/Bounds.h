#pragma once
// An axis-aligned box stored as center and extents (half the size), for culling and picking.
#include <ostream>

#include "engine/math/Ray.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Note: takes the full size, not the extents.
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount along every axis (the extents by half of it).
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Points on the surface count as inside; boxes that only touch intersect.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Distance along the ray to where it enters the box; 0 when the origin is
    // already inside, and 0 on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }
    // The point in or on the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const { return Vector3::Max(min(), Vector3::Min(max(), point)); }
    float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    friend std::ostream& operator<<(std::ostream& os, const Bounds& b) {
        return os << "Center: " << b.center << ", Extents: " << b.extents;
    }
};

}  // namespace engine
