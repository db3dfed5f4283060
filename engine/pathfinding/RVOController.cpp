/*
 * Passes position, settings and wish from a component to the avoidance solver, and its answer
 * back, with world z held in the solver's y.
 */
#include "engine/pathfinding/RVOController.h"

#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

void RVOController::SetDesiredVelocity(const Vector3& velocity, float maxSpeed) {
    state_.desiredVelocity = {velocity.x, velocity.z};
    state_.maxSpeed = maxSpeed;
}

// Before a solve the wish is clamped to maxSpeed here, since SetDesiredVelocity stores it
// unclamped.
Vector3 RVOController::velocity() const {
    const Vector2 v = solved_ ? state_.velocity : Vector2::ClampMagnitude(state_.desiredVelocity, state_.maxSpeed);
    return {v.x, 0.0f, v.y};
}

RVOAgentState& RVOController::Prepare() {
    const Vector3 p = transform().position();
    state_.position = {p.x, p.z};
    state_.radius = radius;
    state_.priority = priority;
    state_.locked = locked;
    state_.timeHorizon = agentTimeHorizon;
    state_.maxNeighbours = maxNeighbours;
    return state_;
}

// A stale velocity would otherwise feed the first solve's relative velocities.
void RVOController::OnEnable() {
    solved_ = false;
    state_.velocity = {};
    PathfindingSystem::Instance().RegisterAgent(this);
}

void RVOController::OnDisable() {
    // FindSystem, unlike Instance, does not create the system during teardown.
    if (Runtime::HasCurrent())
        if (auto* system = Runtime::Current().FindSystem<PathfindingSystem>()) system->UnregisterAgent(this);
}

}  // namespace engine
