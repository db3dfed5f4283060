/*
 * Forwards static physics calls to the current PhysicsWorld, which is asked for again on each
 * call, so nothing is held here in between. The overloads differ mainly in how they take their
 * input: an origin and a direction become a Ray, and a sphere, box or capsule becomes a
 * shapes::Shape, before the world does the search. Single casts pass the world a pointer to the
 * caller's hit, or null when only the yes or no matters; list forms pass a local vector to be
 * filled.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Copies from the front, so a sorted list keeps its first entries when the span is short: 5 found
// with room for 3 writes 3 and returns 3. With 2 found and room for 10 it returns 2 and leaves the
// other 8 elements as they were, so callers must read only up to the returned count.
template <class T>
int CopyInto(const std::vector<T>& found, std::span<T> results) {
    const std::size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace

PhysicsWorld& Physics::world() { return PhysicsWorld::Current(); }

bool Physics::autoSimulation() { return world().autoSimulation; }
// Read at each FixedStep phase, so a change takes effect from the next one.
void Physics::SetAutoSimulation(bool on) { world().autoSimulation = on; }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers; }
// Consulted only by queries that pass UseGlobal; trigger contacts between steps are found without
// it.
void Physics::SetQueriesHitTriggers(bool on) { world().queriesHitTriggers = on; }
Vector3 Physics::gravity() { return world().gravity; }
void Physics::SetGravity(const Vector3& g) { world().gravity = g; }
// Steps at once whatever autoSimulation says, and trigger listeners run before this returns.
void Physics::Simulate(float step) { world().Simulate(step); }
// Needed between moving an object and querying it in the same step, since queries test stored
// poses.
void Physics::SyncTransforms() { world().SyncTransforms(); }

// The hit is written only when this returns true; on a miss it keeps its old contents.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
    return world().Raycast(ray, maxDistance, layerMask, q, &hit);
}
// With a null hit the world skips working out the point and normal of the winner.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QTI q) {
    return world().Raycast(ray, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QTI q) {
    return world().Raycast(Ray(origin, direction), maxDistance, layerMask, q, &hit);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QTI q) {
    return world().Raycast(Ray(origin, direction), maxDistance, layerMask, q, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QTI q) {
    std::vector<RaycastHit> out;
    world().RaycastAll(ray, maxDistance, layerMask, q, out);
    return out;
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QTI q) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, q);
}
// The full list is found and sorted before it is cut, which is what makes the hits kept in a short
// span the nearest ones.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask, QTI q) {
    return CopyInto(RaycastAll(ray, maxDistance, layerMask, q), results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QTI q) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, q);
}
// Casts from start with the segment's length as the limit: from (0,0,0) to (3,0,4) the limit is 5,
// so colliders beyond the end are not reported.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, QTI q) {
    const Vector3 d = end - start;
    const float length = d.magnitude();
    // Equal end points give no direction to cast along, so this is a miss even inside a collider,
    // and hit stays untouched.
    if (length <= 0.0f) return false;
    return world().Raycast(Ray(start, d), length, layerMask, q, &hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QTI q) {
    return world().SphereCast(Ray(origin, direction), radius, maxDistance, layerMask, q, &hit);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
    return world().SphereCast(ray, radius, maxDistance, layerMask, q, &hit);
}
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QTI q) {
    return world().SphereCast(ray, radius, maxDistance, layerMask, q, nullptr);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask, QTI q) {
    std::vector<RaycastHit> out;
    world().SphereCastAll(ray, radius, maxDistance, layerMask, q, out);
    return out;
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QTI q) {
    return SphereCastAll(Ray(origin, direction), radius, maxDistance, layerMask, q);
}

// By default overlaps search all layers while the Check methods leave out IgnoreRaycastLayer, so a
// collider on layer 2 can be listed here and still not be seen by CheckSphere.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, QTI q) {
    std::vector<Collider*> out;
    world().Overlap(shapes::Shape::MakeSphere(position, radius), layerMask, q, out);
    return out;
}
// When the span is too small, the colliders with the lowest instance ids are the ones kept.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QTI q) {
    return world().OverlapNonAlloc(shapes::Shape::MakeSphere(position, radius), layerMask, q, results);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QTI q) {
    std::vector<Collider*> out;
    world().Overlap(shapes::Shape::MakeBox(center, halfExtents, orientation), layerMask, q, out);
    return out;
}
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QTI q) {
    return world().OverlapNonAlloc(shapes::Shape::MakeBox(center, halfExtents, orientation), layerMask, q, results);
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, QTI q) {
    std::vector<Collider*> out;
    world().Overlap(shapes::Shape::MakeCapsule(point0, point1, radius), layerMask, q, out);
    return out;
}
// Stops at the first overlap, so it does less work than listing the colliders and testing for an
// empty result.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QTI q) {
    return world().CheckOverlap(shapes::Shape::MakeSphere(position, radius), layerMask, q);
}
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QTI q) {
    return world().CheckOverlap(shapes::Shape::MakeBox(center, halfExtents, orientation), layerMask, q);
}

}  // namespace engine
