/*
 * Colliders join the physics world when enabled and leave it when disabled. Bounds, nearest points
 * and single-collider rays are answered from the shape the world has stored, so a moved transform
 * shows in them only after the world has taken it over. The shape computations at the end derive
 * that world-space shape from the current transform.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Null when the collider is outside the world, no runtime is current or it has no physics world;
// callers then return their fallback.
const shapes::Shape* StoredShape(const Collider& c) {
    if (!c.inWorld() || !Runtime::HasCurrent()) return nullptr;
    PhysicsWorld* world = Runtime::Current().FindSystem<PhysicsWorld>();
    return world ? world->ShapeOf(c) : nullptr;
}

// Mirrored objects have negative scale, which must not turn sizes or radii negative.
Vector3 AbsScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

void Collider::OnEnable() { Runtime::Current().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

Bounds Collider::bounds() const {
    const shapes::Shape* s = StoredShape(*this);
    return s ? s->aabb.ToBounds() : Bounds();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const shapes::Shape* s = StoredShape(*this);
    return s ? shapes::ClosestPoint(*s, position) : position;
}

// The caller's hit is written only on success and keeps its old contents on a miss.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const shapes::Shape* s = StoredShape(*this);
    shapes::Hit h;
    if (!s || !shapes::Raycast(*s, ray.origin, ray.direction, maxDistance, h)) return false;
    hit = RaycastHit{h.point, h.normal, h.distance, Ref<Collider>(const_cast<Collider*>(this))};
    return true;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

shapes::Shape BoxCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    // The size is a full extent, hence the half: size 2 at scale 3 gives 3.
    return shapes::Shape::MakeBox(t.TransformPoint(center), Vector3::Scale(AbsScale(t), size) * 0.5f, t.rotation());
}

shapes::Shape SphereCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    const Vector3 s = AbsScale(t);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    return shapes::Shape::MakeSphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

shapes::Shape CapsuleCollider::ComputeWorldShape() const {
    const Transform& t = transform();
    const Vector3 s = AbsScale(t);
    // Clamping keeps the index valid for the vector accesses below.
    const int axis = std::clamp(direction, 0, 2);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::fabs(radius) * across;
    // Half the distance between the cap centres: height 2 and radius 0.5 at unit scale give 0.5. A
    // height below the diameter gives 0, leaving a sphere.
    const float half = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 localAxis;
    localAxis[axis] = 1.0f;
    // Only the rotation is applied, since the scale is already in half and would otherwise count
    // twice.
    const Vector3 worldAxis = t.rotation() * localAxis;
    const Vector3 c = t.TransformPoint(center);
    return shapes::Shape::MakeCapsule(c - worldAxis * half, c + worldAxis * half, r);
}

}  // namespace engine
