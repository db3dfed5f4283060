/*
 * Walks an agent along a path's waypoints, one step per Update. SearchPath hands a request to the
 * Seeker, whose callback reaches OnPathComplete and then SetPath, which fills path_ and waypoint_.
 * Each Update may start a new search, advances waypoint_, turns the remaining distance into a
 * desired velocity, lets the RVOController replace it, and then writes the transform. Distances
 * along the path ignore height.
 */
#include "engine/pathfinding/AIPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
bool IsSet(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void AIPath::Awake() {
    Seeker* seeker = GetComponent<Seeker>();
    if (!seeker) seeker = &gameObject().AddComponent<Seeker>();
    seeker_ = seeker;
    rvo_ = GetComponent<RVOController>();
}

Vector3 AIPath::position() const { return transform().position(); }

bool AIPath::pathPending() const {
    Seeker* seeker = seeker_.Get();
    return seeker && !seeker->IsDone();
}

// A partial path can end far from the goal, so standing at its end is not enough: its last point
// must also lie within endReachedDistance of the destination.
bool AIPath::reachedDestination() const {
    if (!reachedEndOfPath_ || !path_ || !IsSet(destination) || path_->vectorPath.empty()) return false;
    return FlatDistance(path_->vectorPath.back(), destination) <= endReachedDistance;
}

// Adds the way to the current waypoint and the segments after it. At x = 0 with waypoints left at
// 1, 3 and 6 the result is 1 + 2 + 3 = 6. Without a path it is infinity.
float AIPath::remainingDistance() const {
    if (!path_ || path_->vectorPath.empty()) return kNone;
    const auto& vp = path_->vectorPath;
    float d = FlatDistance(position(), vp[waypoint_]);
    for (std::size_t i = waypoint_ + 1; i < vp.size(); ++i) d += FlatDistance(vp[i - 1], vp[i]);
    return d;
}

// An early return leaves lastRepath_ and searchedFor_ alone, so Update tries again on its next
// call.
void AIPath::SearchPath() {
    Seeker* seeker = seeker_.Get();
    if (!seeker || !IsSet(destination) || !PathfindingSystem::active()) return;
    lastRepath_ = Time::time();
    searchedFor_ = destination;
    auto path = Path::Construct(position(), destination);
    path->calculatePartial = true;  // walk as near as the graph allows
    // The callback holds a Ref and tests it, because the search may finish after this component is
    // gone.
    Ref<AIPath> self(this);
    seeker->StartPath(path, [self](Path& done) {
        if (AIPath* ai = self.Get()) ai->OnPathComplete(done);
    });
}

// A failed search also drops the path being followed. searchedFor_ still equals the destination,
// so the next automatic try waits for repathRate.
void AIPath::OnPathComplete(Path& done) {
    if (done.error()) {
        path_.reset();
        reachedEndOfPath_ = false;
        return;
    }
    Seeker* seeker = seeker_.Get();
    // A result that is no longer the Seeker's current path is ignored. The shared pointer comes
    // from the Seeker because the callback passes only a reference.
    if (seeker && seeker->GetCurrentPath().get() == &done) SetPath(seeker->GetCurrentPath());
}

void AIPath::SetPath(const std::shared_ptr<Path>& path) {
    if (!path || path->error() || path->vectorPath.empty()) {
        path_.reset();
        return;
    }
    path_ = path;
    // Point 0 is where the path starts, so the walk heads for point 1 unless the path has a single
    // point.
    waypoint_ = path->vectorPath.size() > 1 ? 1 : 0;
    reachedEndOfPath_ = false;
}

// Clearing searchedFor_ along with the path makes the next Update search at once, without waiting
// for repathRate.
void AIPath::Teleport(const Vector3& p, bool clearPath) {
    transform().SetPosition(p);
    if (!clearPath) return;
    if (Seeker* seeker = seeker_.Get()) seeker->CancelCurrentPathRequest();
    path_.reset();
    reachedEndOfPath_ = false;
    searchedFor_ = {kNone, kNone, kNone};
}

void AIPath::ClampToGraph(Vector3& p) const {
    PathfindingSystem* system = PathfindingSystem::active();
    Seeker* seeker = seeker_.Get();
    if (!system || !seeker) return;
    NNConstraint c;
    c.graphMask = seeker->graphMask;
    c.constrainTags = true;
    c.tags = seeker->traversableTags;
    c.constrainDistance = false;
    // Cheap case first: the node under the agent already qualifies.
    for (int i = 0; i < system->graphCount(); ++i) {
        GridGraph& g = *system->graph(i);
        if (!((c.graphMask >> i) & 1u) || g.nodes().empty()) continue;
        const Vector2Int cell = g.CellOf(p);
        // CellOf clamps outside points to a border cell, so the bounds test is needed too. Only
        // the first non-empty graph in the mask gets this quick test.
        if (g.IsInsideBounds(p) && c.Suitable(*g.GetNode(cell.x, cell.y))) return;
        break;
    }
    const NNInfo nn = system->GetNearest(p, c);
    if (!nn.node) return;
    // Just inside the node, so the clamped point is not on the edge it shares with the blocked one.
    const float inset = nn.node->graph().nodeSize() * 0.49f;
    // With nodeSize 1 and a node centred at x = 4.5, x is held to 4.01 to 4.99. Height is left as
    // it was.
    p.x = std::clamp(nn.position.x, nn.node->position.x - inset, nn.node->position.x + inset);
    p.z = std::clamp(nn.position.z, nn.node->position.z - inset, nn.node->position.z + inset);
}

void AIPath::Update() {
    const float dt = Time::deltaTime();
    if (canSearch && IsSet(destination) && seeker_ && seeker_->IsDone()) {
        const bool due = Time::time() - lastRepath_ >= repathRate;
        // With no path, a destination not yet searched for is tried at once; remembering it keeps
        // a failed search from repeating every frame.
        const bool fresh = !path_ && !(searchedFor_ == destination);
        if (due || fresh) SearchPath();
    }
    if (!rvo_) rvo_ = GetComponent<RVOController>();
    const Vector3 pos = position();
    desired_ = Vector3::zero();
    reachedEndOfPath_ = false;
    if (path_) {
        const auto& vp = path_->vectorPath;
        while (waypoint_ + 1 < vp.size() && FlatDistance(pos, vp[waypoint_]) < pickNextWaypointDist) ++waypoint_;
        // Measured after the waypoint has advanced, since both the slowdown and the overshoot
        // limit below depend on it.
        const float remaining = remainingDistance();
        if (waypoint_ + 1 == vp.size() && FlatDistance(pos, vp.back()) <= endReachedDistance) reachedEndOfPath_ = true;
        if (!reachedEndOfPath_ && !isStopped) {
            Vector3 dir = vp[waypoint_] - pos;
            dir.y = 0.0f;
            const float len = dir.magnitude();
            if (len > 1e-5f) {
                float speed = maxSpeed;
                // With maxSpeed 2, slowdownDistance 0.6 and 0.3 left, the speed is 1. The 0.1
                // floor keeps the agent from creeping ever slower towards the end.
                if (slowdownDistance > 0.0f) speed *= std::min(1.0f, std::max(remaining / slowdownDistance, 0.1f));
                if (dt > 0.0f) speed = std::min(speed, remaining / dt);  // no overshoot of the end
                desired_ = dir / len * speed;
            }
        }
    }
    Vector3 v = desired_;
    if (RVOController* rvo = rvo_.Get(); rvo && rvo->isActiveAndEnabled()) {
        rvo->SetDesiredVelocity(desired_, maxSpeed);
        // The controller's velocity can be non-zero even when the desired one is zero, so a
        // stopped agent may still move.
        v = rvo->velocity();
    }
    velocity_ = canMove ? v : Vector3::zero();
    if (!canMove || dt <= 0.0f) return;
    Vector3 next = pos + velocity_ * dt;
    if (constrainInsideGraph) ClampToGraph(next);
    transform().SetPosition(next);
    // A nearly still agent keeps its rotation, as its velocity gives no usable heading. At 360
    // degrees a second and dt 0.02 one step turns at most 7.2 degrees.
    if (enableRotation && velocity_.sqrMagnitude() > 1e-6f) {
        const Quaternion look = Quaternion::LookRotation(Vector3(velocity_.x, 0.0f, velocity_.z));
        transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), look, rotationSpeed * dt));
    }
}

// Update no longer runs once disabled, so the controller is told to want no movement here. path_
// is kept.
void AIPath::OnDisable() {
    if (Seeker* seeker = seeker_.Get()) seeker->CancelCurrentPathRequest();
    velocity_ = Vector3::zero();
    if (RVOController* rvo = rvo_.Get()) rvo->SetDesiredVelocity(Vector3::zero(), maxSpeed);
}

}  // namespace engine
