#include "engine/pathfinding/PhysicsGraphCollision.h"

#include <algorithm>

#include "engine/physics/Physics.h"

namespace engine {

void PhysicsGraphCollision::Prepare() {
    // Queries see moved colliders only after a sync; a scan must see the scene as it stands.
    Physics::SyncTransforms();
}

bool PhysicsGraphCollision::CheckObstacle(const Vector3& center, float diameter, float height, int layerMask) {
    const float r = std::max(diameter * 0.5f, 1e-3f);
    const Vector3 bottom = center + Vector3::up() * r;
    const Vector3 top = center + Vector3::up() * std::max(height - r, r);
    return !Physics::OverlapCapsule(bottom, top, r, layerMask, QueryTriggerInteraction::Ignore).empty();
}

bool PhysicsGraphCollision::GroundHeight(const Vector3& from, int layerMask, float& y) {
    RaycastHit hit;
    if (!Physics::Raycast(Ray(from, Vector3::down()), hit, Physics::Infinity, layerMask, QueryTriggerInteraction::Ignore))
        return false;
    y = hit.point.y;
    return true;
}

}  // namespace engine
