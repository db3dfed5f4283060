#pragma once
// A change of the nodes inside a world box, for chosen graphs: re-test physics, set walkability,
// set a tag, add a penalty. Queued with PathfindingSystem::UpdateGraphs and applied at the next
// safe point (before that frame's path searches) or by FlushGraphUpdates.
#include <cstdint>

#include "engine/math/Bounds.h"

namespace engine {

struct GraphUpdateObject {
    Bounds bounds;
    std::uint32_t graphMask = ~0u;
    bool updatePhysics = true;
    // Redo erosion around the box after walkability changed.
    bool updateErosion = true;
    bool modifyWalkability = false;
    bool setWalkability = false;
    bool modifyTag = false;
    unsigned setTag = 0;
    int addPenalty = 0;

    GraphUpdateObject() = default;
    explicit GraphUpdateObject(const Bounds& b) : bounds(b) {}
};

}  // namespace engine
