#pragma once
// A path-following agent: searches a path to `destination` through its Seeker (automatically
// every repathRate seconds while canSearch), and moves its transform along it in Update on the
// XZ plane, through its RVOController's avoiding velocity when the object has one.
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/pathfinding/Path.h"
#include "engine/scene/Component.h"

namespace engine {

class Seeker;
class RVOController;

class AIPath : public Component {
public:
    static constexpr float kNone = std::numeric_limits<float>::infinity();

    // Where to go; (inf, inf, inf) means nowhere.
    Vector3 destination{kNone, kNone, kNone};
    bool canSearch = true;   // search paths automatically
    bool canMove = true;     // apply the movement to the transform
    bool isStopped = false;  // want no movement (avoidance may still push the agent)
    bool enableRotation = true;
    bool constrainInsideGraph = false;  // keep the agent on traversable nodes of its graphs
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 2.0f;
    float rotationSpeed = 360.0f;  // degrees a second
    float slowdownDistance = 0.6f;
    float endReachedDistance = 0.2f;
    float pickNextWaypointDist = 0.3f;  // short, so corners of blocked nodes are not cut
    float repathRate = 0.5f;  // seconds between automatic searches

    // Asks for a path from the current position to the destination now.
    void SearchPath();
    // Jumps to the point; by default drops the current path.
    void Teleport(const Vector3& position, bool clearPath = true);
    // Follows a path searched elsewhere.
    void SetPath(const std::shared_ptr<Path>& path);

    Vector3 position() const;
    Vector3 velocity() const { return velocity_; }
    Vector3 desiredVelocity() const { return desired_; }
    bool hasPath() const { return path_ != nullptr; }
    bool pathPending() const;
    // Within endReachedDistance (on XZ) of the current path's end.
    bool reachedEndOfPath() const { return reachedEndOfPath_; }
    // At the end of a path that ends within endReachedDistance of the destination.
    bool reachedDestination() const;
    float remainingDistance() const;
    const std::shared_ptr<Path>& GetPath() const { return path_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnPathComplete(Path& path);
    void ClampToGraph(Vector3& p) const;

    Ref<Seeker> seeker_;
    Ref<RVOController> rvo_;
    std::shared_ptr<Path> path_;
    std::size_t waypoint_ = 0;
    Vector3 velocity_;
    Vector3 desired_;
    Vector3 searchedFor_{kNone, kNone, kNone};
    float lastRepath_ = -std::numeric_limits<float>::infinity();
    bool reachedEndOfPath_ = false;
};

}  // namespace engine
