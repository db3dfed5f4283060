#pragma once
// An agent of local avoidance: each EarlyUpdate the system turns the desired velocity given
// last frame into a velocity that keeps clear of the other agents; the mover (AIPath or any
// component) reads `velocity()` and moves by it. Deterministic: agents are solved in the order
// they were enabled.
#include "engine/math/Vector3.h"
#include "engine/pathfinding/RVOSimulator.h"
#include "engine/scene/Component.h"

namespace engine {

class RVOController : public Component {
public:
    float radius = 0.5f;
    // 0..1; between two agents the one of lower priority gives way more.
    float priority = 0.5f;
    // A locked agent stands still and the others go round it.
    bool locked = false;
    float agentTimeHorizon = 2.0f;
    int maxNeighbours = 10;

    // The velocity wanted for the next step (its height is ignored), at most maxSpeed.
    void SetDesiredVelocity(const Vector3& velocity, float maxSpeed);
    // The avoiding velocity from the last solve; the desired one before any solve.
    Vector3 velocity() const;
    bool hasSolved() const { return solved_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PathfindingSystem;
    // Copies the transform's position and the fields into the solver's state.
    RVOAgentState& Prepare();
    RVOAgentState state_;
    bool solved_ = false;
};

}  // namespace engine
