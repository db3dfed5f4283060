#pragma once
// The physics questions a graph scan asks: is something standing on a node, and where is the
// ground under it. Graphs talk to physics only through this, so tests can scan ASCII maps.
#include "engine/math/Vector3.h"

namespace engine {

class IGraphCollisionProvider {
public:
    virtual ~IGraphCollisionProvider() = default;
    // Called once before a scan or a batch of physics updates.
    virtual void Prepare() {}
    // True when a collider on layerMask overlaps the upright column of the given diameter and
    // height standing on center (center is on the ground).
    virtual bool CheckObstacle(const Vector3& center, float diameter, float height, int layerMask) = 0;
    // Casts straight down from `from`; on a hit of layerMask stores the ground's height in y.
    virtual bool GroundHeight(const Vector3& from, int layerMask, float& y) = 0;
};

// How a grid graph asks the provider about each node during a scan.
struct GraphCollision {
    bool collisionCheck = true;
    // Width of the obstacle test, in node sizes (1 = the node's own width).
    float diameter = 1.0f;
    float height = 2.0f;
    int mask = 0;  // obstacle layers
    bool heightCheck = false;
    int heightMask = 0;         // ground layers
    float fromHeight = 100.0f;  // the downward cast starts this far above the graph centre
    bool unwalkableWhenNoGround = true;
};

}  // namespace engine
