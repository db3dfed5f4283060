/*
 * Rebuilds boxes from corners and tests them against points, boxes and rays. The corners are
 * derived from center and extents on each call, and both Encapsulate overloads store their result
 * through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

// A min above max on an axis leaves a negative extent there, and Contains then rejects every
// point.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i)
        if (point[i] < lo[i] || point[i] > hi[i]) return false;
    return true;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    for (int i = 0; i < 3; ++i)
        if (lo[i] > otherHi[i] || hi[i] < otherLo[i]) return false;
    return true;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: clip the ray's parameter range against each pair of faces in turn.
    distance = 0.0f;
    const Vector3 lo = min(), hi = max();
    // Starting at 0 excludes whatever lies behind the origin: a box wholly behind gives a negative
    // tExit and misses.
    float tEnter = 0.0f;
    float tExit = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        float t0 = (lo[i] - o) / d;
        float t1 = (hi[i] - o) / d;
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        tEnter = Mathf::Max(tEnter, t0);
        tExit = Mathf::Min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    // For x faces at -1 and 1, origin -5 and direction +1, t runs from 4 to 6, so distance is 4.
    distance = tEnter;
    return true;
}

}  // namespace engine
