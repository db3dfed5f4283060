#pragma once
// One path request from a start point to an end point and, once searched, its result: the
// nodes, the points to walk (vectorPath) and the cost. Paths are shared between the requester and
// the system; a path's state changes only on the main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class GraphNode;
class Path;
using OnPathDelegate = std::function<void(Path&)>;

enum class PathState { Created, PathQueue, Processing, Returned };
enum class PathCompleteState { NotCalculated, Error, Complete, Partial };

class Path {
public:
    static std::shared_ptr<Path> Construct(const Vector3& start, const Vector3& end, OnPathDelegate callback = nullptr);

    Vector3 startPoint;
    Vector3 endPoint;
    OnPathDelegate callback;
    // Search settings; a seeker fills these from its own when it starts the path.
    std::uint32_t graphMask = ~0u;
    std::uint32_t traversableTags = ~0u;
    std::array<int, 32> tagPenalties{};
    // When the end cannot be reached: false gives an error, true a path to the reachable node
    // nearest the end point (CompleteState Partial).
    bool calculatePartial = false;

    // Results.
    std::vector<Vector3> vectorPath;
    std::vector<GraphNode*> path;  // valid until the graphs are scanned or resized
    std::uint64_t cost = 0;        // 1000 per world unit walked, plus tag and node penalties
    int searchedNodes = 0;
    std::string errorLog;

    PathState state() const { return state_; }
    PathCompleteState CompleteState() const { return complete_; }
    bool error() const { return complete_ == PathCompleteState::Error; }
    bool IsDone() const { return state_ == PathState::Returned; }
    // A cancelled path is dropped by the system and never calls back.
    bool cancelled() const { return cancelled_; }
    float GetTotalLength() const;

private:
    friend class PathfindingSystem;
    friend class Seeker;
    PathState state_ = PathState::Created;
    PathCompleteState complete_ = PathCompleteState::NotCalculated;
    bool cancelled_ = false;
};

}  // namespace engine
