/*
 * Owns the grid graphs and runs the work on them: scans, queued changes, nearest-node queries,
 * path searches and the agents' avoidance step. Updates and work items share one queue, applied in
 * order at EarlyUpdate, on a flush or before an immediate search; then connected areas are
 * refreshed and listeners told. Searches come after that, because the endpoint check compares area
 * numbers. A started path waits in a second queue until a frame's budget admits it, and its
 * callback runs after that frame's searches. A scene change empties both queues.
 */
#include "engine/pathfinding/PathfindingSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/PhysicsGraphCollision.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/runtime/Runtime.h"

namespace engine {

PathfindingSystem::PathfindingSystem() : provider_(std::make_shared<PhysicsGraphCollision>()) {}
PathfindingSystem::~PathfindingSystem() = default;

// Null when there is no runtime, no system or no graph yet, so callers can treat an empty system
// as absent.
PathfindingSystem* PathfindingSystem::active() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto* system = Runtime::Current().FindSystem<PathfindingSystem>();
    return system && system->graphCount() > 0 ? system : nullptr;
}

PathfindingSystem& PathfindingSystem::Instance() { return Runtime::Current().System<PathfindingSystem>(); }

// A graph is given its place in the list as its index, counting from 0.
GridGraph& PathfindingSystem::AddGridGraph(const std::string& name) {
    graphs_.push_back(std::make_unique<GridGraph>(static_cast<int>(graphs_.size()), name));
    return *graphs_.back();
}

GridGraph* PathfindingSystem::graph(int index) {
    return index >= 0 && index < graphCount() ? graphs_[static_cast<std::size_t>(index)].get() : nullptr;
}

GridGraph* PathfindingSystem::FindGraph(const std::string& name) {
    for (auto& g : graphs_)
        if (g->name == name) return g.get();
    return nullptr;
}

void PathfindingSystem::ClearGraphs() {
    // Requesters may still hold these paths, so they are marked cancelled and not just dropped
    // from the queue.
    for (auto& p : pathQueue_) p->cancelled_ = true;
    pathQueue_.clear();
    changes_.clear();
    queuedUpdates_ = 0;
    queuedWorkItems_ = 0;
    graphs_.clear();
}

void PathfindingSystem::OnSceneChanged(Runtime&) {
    // Graphs, queued work and after-scan listeners are scene settings; the new scene sets its own.
    ClearGraphs();
    onPostScan_.Clear();
    onGraphsUpdated_.Clear();
}

void PathfindingSystem::Scan() {
    // A Scan call made while one is running, for example from the provider, does nothing.
    if (scanning_) return;
    scanning_ = true;
    // Paths queued against the old nodes are searched afresh afterwards; updates are superseded.
    for (auto it = changes_.begin(); it != changes_.end();) {
        // Only updates are dropped; work items stay queued in their order and run at the next
        // flush.
        if (it->isUpdate) it = changes_.erase(it);
        else ++it;
    }
    queuedUpdates_ = 0;
    try {
        if (provider_) provider_->Prepare();
        for (auto& g : graphs_) {
            g->Scan(provider_.get());
            g->RefreshAreas();
        }
    } catch (...) {
        // Without this reset a scan that threw would make every later Scan return at once.
        scanning_ = false;
        throw;
    }
    // Cleared before the listeners run, so that one of them may scan again.
    scanning_ = false;
    onPostScan_.InvokeGuarded();
    onGraphsUpdated_.InvokeGuarded();
}

// Only stores a copy of the update; the nodes change when the queue is next processed.
void PathfindingSystem::UpdateGraphs(const GraphUpdateObject& update) {
    Change c;
    c.update = update;
    c.isUpdate = true;
    changes_.push_back(std::move(c));
    ++queuedUpdates_;
}

void PathfindingSystem::AddWorkItem(std::function<void()> action) {
    if (!action) return;
    Change c;
    c.workItem = std::move(action);
    changes_.push_back(std::move(c));
    ++queuedWorkItems_;
}

void PathfindingSystem::FlushGraphUpdates() { ProcessChanges(); }
void PathfindingSystem::FlushWorkItems() { ProcessChanges(); }

// Drains the queue, including changes added by the work items it runs. An exception is logged and
// ends only the change that threw it.
void PathfindingSystem::ProcessChanges() {
    if (changes_.empty()) return;
    // A flush from inside a work item carries on with the same queue.
    const bool outer = !processing_;
    processing_ = true;
    while (!changes_.empty()) {
        // Taken off the queue before it runs, since a work item may flush and would otherwise meet
        // itself again at the front.
        Change c = std::move(changes_.front());
        changes_.pop_front();
        try {
            if (c.isUpdate) {
                --queuedUpdates_;
                applyingUpdate_ = true;
                Apply(c.update);
                applyingUpdate_ = false;
            } else {
                --queuedWorkItems_;
                // A work item that flushes runs others inside itself; restoring the earlier value
                // keeps the flag set until the outer item ends.
                const bool nested = applyingWorkItem_;
                applyingWorkItem_ = true;
                c.workItem();
                applyingWorkItem_ = nested;
            }
        } catch (...) {
            applyingUpdate_ = false;
            applyingWorkItem_ = false;
            Debug::LogException(std::current_exception());
        }
    }
    // A nested call leaves the rest to the outermost one, so areas are refreshed and listeners
    // called once, after the last change.
    if (!outer) return;
    processing_ = false;
    for (auto& g : graphs_) g->RefreshAreas();
    onGraphsUpdated_.InvokeGuarded();
}

// Applies one update to each graph its mask selects: physics first, then walkability, tag and
// penalty node by node, so explicit settings override what physics found.
void PathfindingSystem::Apply(const GraphUpdateObject& u) {
    for (auto& gp : graphs_) {
        GridGraph& g = *gp;
        if (!((u.graphMask >> g.graphIndex()) & 1u) || g.nodes().empty()) continue;
        const Vector3 lo = u.bounds.min(), hi = u.bounds.max();
        // Nodes whose centre lies inside the box; an empty rectangle when none does.
        const float s = g.nodeSize();
        const float ox = g.center.x - g.width() * s * 0.5f, oz = g.center.z - g.depth() * s * 0.5f;
        // Centres lie half a node in from the edge. With origin 0 and node size 1, a box from 2.2
        // to 4.6 gives ceil(1.7) = 2 to floor(4.1) = 4, the nodes centred at 2.5, 3.5 and 4.5.
        const int x0 = std::max(0, static_cast<int>(std::ceil((lo.x - ox) / s - 0.5f)));
        const int z0 = std::max(0, static_cast<int>(std::ceil((lo.z - oz) / s - 0.5f)));
        const int x1 = std::min(g.width() - 1, static_cast<int>(std::floor((hi.x - ox) / s - 0.5f)));
        const int z1 = std::min(g.depth() - 1, static_cast<int>(std::floor((hi.z - oz) / s - 0.5f)));
        if (x0 > x1 || z0 > z1) continue;
        if (u.updatePhysics && provider_) provider_->Prepare();
        if (u.updatePhysics) g.UpdatePhysics(provider_.get(), x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                GraphNode& n = *g.GetNode(x, z);
                if (u.modifyWalkability) n.SetWalkable(u.setWalkability);
                if (u.modifyTag) n.SetTag(u.setTag);
                if (u.addPenalty != 0) {
                    // Summed in a wider type because the result may leave the unsigned range; a
                    // penalty of 5 with −20 added ends at 0.
                    const long long p = static_cast<long long>(n.Penalty()) + u.addPenalty;
                    n.SetPenalty(static_cast<unsigned>(std::clamp<long long>(p, 0, std::numeric_limits<unsigned>::max())));
                }
            }
        // Runs after the loop, when the whole rectangle has its new walkability.
        if (u.modifyWalkability && u.updateErosion) g.UpdateErosion(x0, z0, x1, z1);
    }
}

bool NNConstraint::Suitable(const GraphNode& node) const {
    if (!((graphMask >> node.GraphIndex()) & 1u)) return false;
    if (constrainWalkability && node.Walkable() != walkable) return false;
    if (constrainTags && !((tags >> node.Tag()) & 1u)) return false;
    if (constrainArea && areaNode) {
        // Areas are compared within one graph only, so a node of another graph is refused before
        // the lookup.
        if (areaNode->GraphIndex() != node.GraphIndex()) return false;
        const std::uint32_t mask = constrainTags ? tags : ~0u;
        const std::uint32_t a = node.graph().AreaOf(*areaNode, mask);
        if (a == 0 || node.graph().AreaOf(node, mask) != a) return false;
    }
    return true;
}

// Searches square rings of nodes outward from the point's cell in each allowed graph. The best
// distance carries over between graphs, so a later graph can stop sooner. On equal distance the
// lower node index wins within a graph, and the earlier graph wins between graphs.
NNInfo PathfindingSystem::GetNearest(const Vector3& point, const NNConstraint& c) {
    NNInfo best;
    float bestD2 = std::numeric_limits<float>::infinity();
    const float limit = c.constrainDistance ? maxNearestNodeDistance : std::numeric_limits<float>::infinity();
    for (auto& gp : graphs_) {
        GridGraph& g = *gp;
        if (!((c.graphMask >> g.graphIndex()) & 1u) || g.nodes().empty()) continue;
        const Vector2Int cell = g.CellOf(point);
        const float s = g.nodeSize();
        const int maxRing = std::max(g.width(), g.depth());
        // Nodes of ring r lie at least (r − 0.5) node sizes from the point; stop once no ring
        // can beat the best or the limit.
        for (int r = 0; r <= maxRing; ++r) {
            const float bound = std::max(0.0f, (static_cast<float>(r) - 0.5f) * s);
            // With node size 1, ring 3 has bound 2.5 and is skipped once a node nearer than that
            // is known. A bound equal to the best is still searched, so ties are seen.
            if (bound * bound > bestD2 || bound > limit) break;
            for (int dz = -r; dz <= r; ++dz) {
                // The first and last rows of a ring are walked whole, the others only at their two
                // ends: for r = 2 and dz = 0 the step is 4, giving dx −2 and 2.
                const int step = (dz == -r || dz == r || r == 0) ? 1 : 2 * r;
                for (int dx = -r; dx <= r; dx += step) {
                    GraphNode* n = g.GetNode(cell.x + dx, cell.y + dz);
                    if (!n) continue;
                    // Height counts here too, which can only add to the horizontal distance the
                    // ring bound is based on.
                    const float d2 = (n->position - point).sqrMagnitude();
                    if (d2 > limit * limit) continue;
                    const bool better = d2 < bestD2 || (d2 == bestD2 && best.node && best.node->GraphIndex() == g.graphIndex() &&
                                                        n->NodeIndex() < best.node->NodeIndex());
                    // The constraint is tested last, as it may need area lookups, and only for
                    // nodes that would win.
                    if (!better || !c.Suitable(*n)) continue;
                    bestD2 = d2;
                    best.node = n;
                }
            }
        }
    }
    // Nodes are ranked by their centres; the nearest point is worked out for the winner alone.
    if (best.node) best.position = best.node->graph().ClosestPointOnNode(*best.node, point);
    return best;
}

void PathfindingSystem::StartPath(const std::shared_ptr<Path>& path) {
    if (!path) return;
    // A path object serves one request: once queued or returned it is refused here.
    if (path->state_ != PathState::Created) {
        Debug::LogError("A path can be started only once");
        return;
    }
    path->state_ = PathState::PathQueue;
    pathQueue_.push_back(path);
}

// Searches at once, outside the queue and the frame budget, after applying pending changes so the
// areas are current. The callback is not called.
void PathfindingSystem::SearchNow(Path& path) {
    ProcessChanges();
    Search(path);
    path.state_ = PathState::Returned;
}

// Finds the nodes nearest both points that are walkable with an allowed tag. When the start has
// none, the end is not looked for and stays null.
PathfindingSystem::Endpoints PathfindingSystem::FindEndpoints(const Path& path) {
    Endpoints e;
    NNConstraint c;
    c.graphMask = path.graphMask;
    c.constrainTags = true;
    c.tags = path.traversableTags;
    e.start = GetNearest(path.startPoint, c);
    if (!e.start.node) return e;
    // The end must be on the start's graph.
    c.graphMask = 1u << e.start.node->GraphIndex();
    e.end = GetNearest(path.endPoint, c);
    if (!e.end.node) return e;
    const GridGraph& g = e.start.node->graph();
    // Areas are taken under the path's own tags, so nodes linked only through a forbidden tag do
    // not count as joined.
    e.joined = g.AreaOf(*e.end.node, path.traversableTags) == g.AreaOf(*e.start.node, path.traversableTags);
    return e;
}

// Makes the same endpoint choice as a search but runs none, and does not apply queued changes
// first.
PathfindingSystem::Reachability PathfindingSystem::CheckPath(const Path& path) {
    const Endpoints e = FindEndpoints(path);
    if (!e.start.node || !e.end.node) return Reachability::NoNode;
    return e.joined ? Reachability::Possible : Reachability::Unreachable;
}

void PathfindingSystem::Search(Path& path) {
    path.state_ = PathState::Processing;
    path.vectorPath.clear();
    path.path.clear();
    path.cost = 0;
    auto fail = [&](const char* why) {
        path.complete_ = PathCompleteState::Error;
        path.errorLog = why;
    };
    Endpoints e = FindEndpoints(path);
    if (!e.start.node) return fail("No traversable node near the start point");
    if (!e.end.node) return fail("No traversable node near the end point");
    // Without partial paths the end must be reachable.
    const NNInfo& start = e.start;
    NNInfo& end = e.end;
    GridGraph& g = start.node->graph();
    bool partial = false;
    if (!e.joined) {
        if (!path.calculatePartial) return fail("The end point cannot be reached from the start point");
        // The end is replaced by the node nearest the end point within the start's area. With no
        // distance limit the start node is itself a candidate, so a distant end point can still
        // give a path.
        NNConstraint c;
        c.graphMask = 1u << start.node->GraphIndex();
        c.constrainTags = true;
        c.tags = path.traversableTags;
        c.constrainArea = true;
        c.areaNode = start.node;
        c.constrainDistance = false;
        end = GetNearest(path.endPoint, c);
        partial = true;
    }
    GridSearch::Request request;
    request.start = start.node->NodeIndex();
    request.end = end.node->NodeIndex();
    request.tagMask = path.traversableTags;
    request.tagPenalties = &path.tagPenalties;
    ++searchesRun_;
    GridSearch::Result r = search_.Find(g, request);
    // Stored before the result is checked, so a failed search is charged to the frame budget too.
    path.searchedNodes = r.expanded;
    if (!r.found) return fail("No path found");  // areas said yes, so this only follows a bad change
    path.cost = r.cost;
    for (int i : r.nodes) path.path.push_back(&g.nodes()[static_cast<std::size_t>(i)]);
    // The first and last points are the nearest points on the end nodes, not their centres; nodes
    // between give their centres. A route of one node still gets two points.
    path.vectorPath.push_back(start.position);
    for (std::size_t i = 1; i + 1 < path.path.size(); ++i) path.vectorPath.push_back(path.path[i]->position);
    path.vectorPath.push_back(end.position);
    path.complete_ = partial ? PathCompleteState::Partial : PathCompleteState::Complete;
}

void PathfindingSystem::Deliver(const std::shared_ptr<Path>& path) {
    // Set before the callback, which therefore sees IsDone as true. A path cancelled after its
    // search is returned without a call.
    path->state_ = PathState::Returned;
    if (path->cancelled_ || !path->callback) return;
    try {
        path->callback(*path);
    } catch (...) {
        // Caught here so that one failing callback does not keep the frame's other paths from
        // being delivered.
        Debug::LogException(std::current_exception());
    }
}

void PathfindingSystem::RegisterAgent(RVOController* agent) {
    // Registering an agent twice has no effect, so it is not stepped twice.
    for (auto& a : agents_)
        if (a.Get() == agent) return;
    agents_.emplace_back(agent);
}

void PathfindingSystem::UnregisterAgent(RVOController* agent) {
    // Also drops entries whose agent no longer exists.
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [agent](const Ref<RVOController>& a) { return !a || a.Get() == agent; }),
                  agents_.end());
}

// Prepares each live agent and collects pointers to their states, then solves them in one step.
// The states must stay in place until Step returns; solved_ is set only afterwards.
void PathfindingSystem::StepAvoidance(float dt) {
    agentStates_.clear();
    for (auto& a : agents_)
        if (RVOController* c = a.Get()) agentStates_.push_back(&c->Prepare());
    avoidance_.Step(agentStates_, dt);
    for (auto& a : agents_)
        if (RVOController* c = a.Get()) c->solved_ = true;
}

void PathfindingSystem::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::EarlyUpdate) return;
    ProcessChanges();
    // Search within the frame's budget, then return everything searched, in request order.
    std::vector<std::shared_ptr<Path>> done;
    long long budget = maxNodesPerFrame;
    // The first search always runs, however small the limits, so the queue keeps moving. With a
    // budget of 1000, a first path that expands 1500 nodes leaves −500 and ends the loop.
    while (!pathQueue_.empty() && (done.empty() || (budget > 0 && static_cast<int>(done.size()) < maxPathsPerFrame))) {
        std::shared_ptr<Path> p = std::move(pathQueue_.front());
        pathQueue_.pop_front();
        // Cancelled paths are skipped without using up the budget or the path count.
        if (p->cancelled_) {
            p->state_ = PathState::Returned;
            continue;
        }
        Search(*p);
        // Charges at least 1, so paths that fail before expanding a node still use up budget.
        budget -= std::max(p->searchedNodes, 1);
        done.push_back(std::move(p));
    }
    // Callbacks run after the loop, so a path started from one waits for a later frame.
    for (auto& p : done) Deliver(p);
    if (!agents_.empty()) StepAvoidance(Time::deltaTime());
}

}  // namespace engine
