#pragma once
// The default collision provider of graph scans: the engine's physics. Obstacles are found by a
// capsule overlap (the column's diameter and height, triggers ignored), ground by a downward ray.
#include "engine/pathfinding/IGraphCollisionProvider.h"

namespace engine {

class PhysicsGraphCollision : public IGraphCollisionProvider {
public:
    void Prepare() override;
    bool CheckObstacle(const Vector3& center, float diameter, float height, int layerMask) override;
    bool GroundHeight(const Vector3& from, int layerMask, float& y) override;
};

}  // namespace engine
