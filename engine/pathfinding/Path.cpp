/*
 * Builds path requests, which stay Created until started, and measures the walked line.
 */
#include "engine/pathfinding/Path.h"

namespace engine {

std::shared_ptr<Path> Path::Construct(const Vector3& start, const Vector3& end, OnPathDelegate callback) {
    auto p = std::make_shared<Path>();
    p->startPoint = start;
    p->endPoint = end;
    p->callback = std::move(callback);
    return p;
}

float Path::GetTotalLength() const {
    float total = 0.0f;
    // Starts at 1, so a path of no points or one has length 0.
    for (std::size_t i = 1; i < vectorPath.size(); ++i) total += (vectorPath[i] - vectorPath[i - 1]).magnitude();
    return total;
}

}  // namespace engine
