/*
 * Runs each physics query through TryUpdate before forwarding it to the engine. The first query of
 * a frame pays for the simulation step and later ones share its result, so something moved between
 * two queries of one frame gets no second step. A frame without queries takes no step here.
 */
#include "foundation/geometry/SKVPhysics.h"

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

using engine::Physics;

void SKVPhysics::TryUpdate() {
    // The mark starts at -1, so a query in frame 0 still steps.
    auto& mark = engine::Runtime::Current().System<SKVPhysicsStepMark>();
    const std::int64_t frame = engine::Time::frameCount();
    if (mark.steppedFrame == frame) return;
    // Marked before simulating, so a query made while the step runs returns early from TryUpdate
    // instead of starting a nested step.
    mark.steppedFrame = frame;
    // The step length is fixed whatever the frame really took, so simulated time advances with the
    // number of querying frames.
    Physics::Simulate(engine::Time::fixedDeltaTime());
}

std::vector<engine::Collider*> SKVPhysics::OverlapSphere(const engine::Vector3& position, float radius, int layerMask,
                                                         QTI q) {
    TryUpdate();
    return Physics::OverlapSphere(position, radius, layerMask, q);
}

std::vector<engine::Collider*> SKVPhysics::OverlapBox(const engine::Vector3& center, const engine::Vector3& halfExtents,
                                                      const engine::Quaternion& orientation, int layerMask) {
    // No trigger option is passed on, so the default of Physics decides whether triggers are
    // reported.
    TryUpdate();
    return Physics::OverlapBox(center, halfExtents, orientation, layerMask);
}

bool SKVPhysics::Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
    TryUpdate();
    return Physics::Raycast(ray, hit, maxDistance, layerMask, q);
}

bool SKVPhysics::Raycast(const engine::Ray& ray, float maxDistance, int layerMask, QTI q) {
    TryUpdate();
    return Physics::Raycast(ray, maxDistance, layerMask, q);
}

bool SKVPhysics::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, engine::RaycastHit& hit,
                         float maxDistance, int layerMask, QTI q) {
    TryUpdate();
    return Physics::Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool SKVPhysics::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                         int layerMask, QTI q) {
    TryUpdate();
    return Physics::Raycast(origin, direction, maxDistance, layerMask, q);
}

bool SKVPhysics::SphereCast(const engine::Ray& ray, float radius, engine::RaycastHit& hit, float maxDistance,
                            int layerMask) {
    TryUpdate();
    return Physics::SphereCast(ray, radius, hit, maxDistance, layerMask);
}
