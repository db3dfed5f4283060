#pragma once
// Local avoidance on the XZ plane by reciprocal velocity obstacles: each agent gets one
// half-plane of allowed velocities per neighbour (the neighbour takes its share of the turn by
// priority; a locked agent takes none), and the velocity nearest the desired one that satisfies
// them is found by cyclic projection. Agents are stepped in registration order.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct RVOAgentState {
    Vector2 position;
    Vector2 desiredVelocity;
    Vector2 velocity;  // the result of the last step
    float radius = 0.5f;
    float maxSpeed = 5.0f;
    float priority = 0.5f;
    bool locked = false;
    float timeHorizon = 2.0f;
    int maxNeighbours = 10;
};

class RVOSimulator {
public:
    // Computes every agent's velocity for a step of dt seconds.
    void Step(std::vector<RVOAgentState*>& agents, float dt);
    // Neighbours are searched in cells of this size (about twice the usual look-ahead).
    float cellSize = 4.0f;

private:
    struct Line {
        Vector2 point;
        Vector2 direction;
    };
    std::vector<int> cellStart_;
    std::vector<int> cellAgents_;
    std::vector<Line> lines_;
    std::vector<std::pair<float, int>> near_;
    std::vector<Vector2> result_;
};

}  // namespace engine
