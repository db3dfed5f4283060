/*
 * Decides whether a squad can get at its target by testing a path on the reach graph.
 * RunReachabilityCheck snaps the path's ends to nodes and starts CheckRoutine, which waits for
 * graph updates, tries the quick answer of AreasDecide and otherwise lets the seeker search.
 * Core::Judge then walks the found nodes, casts spheres for buildings and walls, and yields the
 * verdict with the obstacle. The calculator and its routine share one Core, so the routine's state
 * stays valid even if the calculator goes first.
 */
#include "battle/units/TargetReachabilityCalculator.h"

#include <algorithm>
#include <limits>

#include "battle/units/IBlockedPathSink.h"
#include "battle/units/BQInterfaces.h"
#include "battle/units/SKVGraphUpdater.h"
#include "battle/units/SKVTags.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/PathUtilities.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "foundation/assets/Layers.h"
#include "foundation/geometry/SKVPhysics.h"

using engine::GameObject;
using engine::GraphNode;
using engine::NNConstraint;
using engine::Path;
using engine::PathfindingSystem;
using engine::Ref;
using engine::Vector3;

namespace {

// The main graph supplies the node size and the connectivity test for wide units; the path itself
// is searched on the reach graph.
constexpr int kMainGraph = 0;
constexpr int kReachGraph = 1;

// Scenes without graphs (the village) answer every check in reach; say so once per scene.
class MissingGraphsNote : public engine::EngineSystem {
public:
    int sceneHandle = -1;
};

// A reach graph that exists but holds no nodes counts as missing, since no path could start on it.
bool GraphsPresent() {
    PathfindingSystem* system = PathfindingSystem::active();
    return system && system->graph(kMainGraph) && system->graph(kReachGraph) && !system->graph(kReachGraph)->nodes().empty();
}

void NoteMissingGraphs() {
    auto& note = engine::Runtime::Current().System<MissingGraphsNote>();
    const int scene = engine::SceneManager::GetActiveScene().handle();
    // The handle of the last scene warned about is kept in a runtime-wide system, so many
    // calculators in one scene log a single line.
    if (note.sceneHandle == scene) return;
    note.sceneHandle = scene;
    engine::Debug::LogWarning("[TargetReachabilityCalculator] The scene has no path-finding graphs; every target counts as in reach.");
}

// The nearest node of `graph` that is walkable with a tag in `mask`, or failing that the
// nearest node of any graph.
GraphNode* GetWalkableNode(const Vector3& point, int mask, int graph) {
    PathfindingSystem* system = PathfindingSystem::active();
    if (!system) return nullptr;
    NNConstraint c;
    c.graphMask = 1u << graph;
    c.constrainTags = true;
    c.tags = static_cast<std::uint32_t>(mask);
    // With no distance limit the search goes on until a node with a fitting tag turns up, however
    // far away; callers that care clamp the result themselves.
    c.constrainDistance = false;
    if (GraphNode* n = system->GetNearest(point, c).node) return n;
    // This fallback drops both the tag mask and the graph mask, so callers must not assume that
    // the node is walkable or belongs to `graph`.
    return system->GetNearest(point, NNConstraint::None()).node;
}

// The same, replaced by the graph's nearest node of any kind when it lies beyond `limit`.
GraphNode* GetClampedDistanceWalkableNode(const Vector3& point, int mask, int graph, float limit) {
    GraphNode* n = GetWalkableNode(point, mask, graph);
    // With a limit of 2, a unit standing in a wall cell whose nearest ground is 5 away gets the
    // wall cell, not ground that may lie on the far side of the wall.
    if (n && (n->position - point).magnitude() <= limit) return n;
    NNConstraint any = NNConstraint::None();
    any.graphMask = 1u << graph;
    // Needs an active pathfinding system; the callers reach this only with graphs present or after
    // a finished search.
    GraphNode* nearest = PathfindingSystem::active()->GetNearest(point, any).node;
    return nearest ? nearest : n;
}

}  // namespace

// Settings are written once by the constructor; afterwards only reachRoutine and calculating
// change, as checks start and end.
struct TargetReachabilityCalculator::Core {
    float attackRadiusSqrd = 0.0f;
    float unitRadiusSqrd = 0.0f;
    float unitRadius = 0.0f;
    AttackRangeType unitAttackRangeType = AttackRangeType::Melee;
    bool accountForErrosion = false;
    // Stays 1 when the scene has no graphs; otherwise the main graph's node size, from which the
    // default cast radius is derived.
    float nodeSize = 1.0f;
    // What the squad itself may walk on in the main graph, unlike ReachTags, which also lets the
    // search pass through buildings and walls.
    int traversableTags = 1;
    Ref<engine::Seeker> reachSeeker;
    engine::RoutineHandle reachRoutine;
    bool calculating = false;

    std::shared_ptr<Path> CreateReachPath(const Vector3& from, const Vector3& to, bool targetGiven) const {
        Vector3 start = from, end = to;
        if (GraphsPresent()) {
            // The start moves to ground at most 2 away; beyond that it takes the nearest node of
            // any tag, so the path begins where the unit really stands.
            if (GraphNode* n = GetClampedDistanceWalkableNode(from, SKVTags::Mask(SKVTags::Ground), kReachGraph, 2.0f)) start = n->position;
            if (!targetGiven)
                if (GraphNode* n = GetWalkableNode(to, SKVTags::Mask(SKVTags::Ground), kReachGraph)) end = n->position;
        }
        // A given target keeps its raw end position: it is a building, and the reach tags let the
        // path run into it. Without graphs both ends stay as they came.
        return Path::Construct(start, end);
    }

    // Measures to the closest point of the target's collider when it has one in the world, so a
    // wide building is in reach from its edge; otherwise the passed position counts.
    bool TargetInReachFromPosition(const Ref<GameObject>& target, Vector3 targetPosition, const Vector3& position) const {
        if (GameObject* t = target.Get())
            if (auto* collider = t->GetComponent<engine::Collider>(); collider && collider->inWorld())
                targetPosition = collider->ClosestPoint(position);
        // The squares are added, not the radii: with attack radius 3 and unit radius 1 the limit
        // is 9 + 1 = 10, a distance of about 3.16.
        return (position - targetPosition).sqrMagnitude() - attackRadiusSqrd - unitRadiusSqrd <= 0.0f;
    }

    // The nearest battle entity whose collider the sphere finds, the ignored object excepted;
    // colliders of anything else do not stand in the way.
    Ref<GameObject> CastForObstacle(const Vector3& at, GameObject* ignored, float radius) const {
        // A negative radius asks for the default, slightly less than half a node: a node size of 1
        // gives 0.475, which keeps the sphere off obstacles that begin at the cell's border.
        if (radius < 0.0f) radius = nodeSize * 0.5f * 0.95f;
        GameObject* best = nullptr;
        float bestD2 = std::numeric_limits<float>::infinity();
        for (engine::Collider* c : SKVPhysics::OverlapSphere(at, radius, PathObstaclesMask(), SKVPhysics::QTI::Collide)) {
            auto* entity = c->GetComponentInParent<BQInterfaces::ISidedClasable>(true);
            // The interface gives no access to its object, so a cross-cast to the component finds
            // it; implementers must therefore be components. Comparing carriers rather than
            // colliders also excludes the ignored object's child colliders.
            auto* carrier = entity ? &dynamic_cast<engine::Component*>(entity)->gameObject() : nullptr;
            if (!carrier || carrier == ignored) continue;
            const float d2 = (c->ClosestPoint(at) - at).sqrMagnitude();
            // Distance runs to the collider's surface, not its centre; on a tie the first one
            // found stays.
            if (d2 < bestD2) {
                bestD2 = d2;
                best = carrier;
            }
        }
        return best;
    }

    // For squads of wide units: the movement grid must join the path's ends for their tags,
    // or no body-wide cast along the reach path may meet an obstacle.
    std::pair<bool, Ref<GameObject>> TraversePath(const std::vector<GraphNode*>& path, GameObject* ignored) const {
        // The path must not be empty, which Judge ensures. Its ends are mapped to the main graph,
        // because the reach graph says nothing about the squad's own tags.
        GraphNode* start = GetClampedDistanceWalkableNode(path.front()->position, traversableTags, kMainGraph, 2.0f);
        GraphNode* end = GetWalkableNode(path.back()->position, traversableTags, kMainGraph);
        // A joined pair of ends settles it without casts: the squad has some way round, even if
        // the reach path itself is narrow.
        if (engine::PathUtilities::IsPathPossible({start, end}, static_cast<std::uint32_t>(traversableTags))) return {true, {}};
        // Nodes are tried from the start, so the obstacle returned is the first one a body of
        // unitRadius would meet.
        for (GraphNode* node : path)
            if (Ref<GameObject> obstacle = CastForObstacle(node->position, ignored, unitRadius)) return {false, obstacle};
        return {true, {}};
    }

    // Turns a finished path into the answer. The first obstacle on it decides, and the erosion
    // test may then overrule that. An obstacle can come back together with inReach true, when a
    // ranged unit can shoot past it.
    std::pair<bool, Ref<GameObject>> Judge(const std::shared_ptr<Path>& path, const Ref<GameObject>& target,
                                           const Vector3& targetPosition) const {
        const std::vector<GraphNode*>& nodes = path->path;
        if (nodes.empty()) return {true, {}};
        GameObject* ignored = target.Get();
        bool inReach = true;
        Ref<GameObject> obstacle;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Shifts the mask by the node's tag and tests the lowest bit: tag 3 gives 1 and is
            // examined, tag 0 gives 0 and is skipped without a cast.
            if (!((ObstacleTags >> nodes[i]->Tag()) & 1)) continue;
            Ref<GameObject> found = CastForObstacle(nodes[i]->position, ignored, -1.0f);
            // A tagged node where the cast finds nothing, or only the target, does not block; the
            // walk goes on.
            if (!found) continue;
            if (unitAttackRangeType == AttackRangeType::Range) {
                // A ranged unit would halt one node before the obstacle: if node 5 is blocked, the
                // target is measured from node 4. A blocked first node is measured from itself.
                inReach = TargetInReachFromPosition(target, targetPosition, nodes[i == 0 ? 0 : i - 1]->position);
            } else {
                // Melee units cannot pass, so the path is handed to the current sink, if there is
                // one, and the target is out of reach.
                if (IBlockedPathSink* sink = BlockedPathSinks::Current()) sink->Add(path);
                inReach = false;
            }
            obstacle = found;
            break;
        }
        // Only a failed traverse changes the result: it replaces the obstacle and cancels even a
        // ranged unit's reach. A pass leaves the earlier verdict alone.
        if (accountForErrosion) {
            auto [passed, blocker] = TraversePath(nodes, ignored);
            if (!passed) {
                obstacle = blocker;
                inReach = false;
            }
        }
        return {inReach, obstacle};
    }
};

// The penalties make the search break through only where a detour would cost more, and prefer
// damaged structures to intact ones of the same kind.
std::array<int, 32> TargetReachabilityCalculator::DefaultTagPenalties() {
    std::array<int, 32> p{};
    p[SKVTags::Buildings] = 200000;
    p[SKVTags::Walls] = 150000;
    p[SKVTags::DamagedBuildings] = 150000;
    p[SKVTags::DamagedWalls] = 100000;
    return p;
}

int TargetReachabilityCalculator::PathObstaclesMask() { return Layers::BuildingMask | Layers::WallMask; }

TargetReachabilityCalculator::TargetReachabilityCalculator(float attackRadius, float unitRadius, AttackRangeType attackRangeType,
                                                           const std::array<int, 32>& tagPenalties, bool accountForErrosion,
                                                           int traversableTags)
    : core_(std::make_shared<Core>()) {
    core_->attackRadiusSqrd = attackRadius * attackRadius;
    core_->unitRadiusSqrd = unitRadius * unitRadius;
    core_->unitRadius = unitRadius;
    core_->unitAttackRangeType = attackRangeType;
    core_->accountForErrosion = accountForErrosion;
    core_->traversableTags = traversableTags;
    // Read once here, so a node size changed later does not reach this calculator.
    if (GraphsPresent()) core_->nodeSize = PathfindingSystem::active()->graph(kMainGraph)->nodeSize();
    else NoteMissingGraphs();
    // Lives with the scene; the calculator never destroys it.
    GameObject& holder = GameObject::Create("Reachability Seeker");
    auto& seeker = holder.AddComponent<engine::Seeker>();
    seeker.traversableTags = ReachTags;
    // Restricting the seeker to the reach graph keeps searches off the main graph; AreasDecide
    // copies the same settings to its path.
    seeker.graphMask = 1u << kReachGraph;
    seeker.tagPenalties = tagPenalties;
    seeker.drawGizmos = false;
    core_->reachSeeker = &seeker;
}

TargetReachabilityCalculator::~TargetReachabilityCalculator() {
    // Stopping the routine keeps onComplete from being called after its calculator is gone. The
    // seeker may already have been destroyed with the scene.
    if (engine::Seeker* seeker = core_->reachSeeker.Get(); seeker && core_->reachRoutine) seeker->StopRoutine(core_->reachRoutine);
}

void TargetReachabilityCalculator::RunReachabilityCheck(const Vector3& from, const Vector3& targetPosition, Ref<GameObject> target,
                                                        OnComplete onComplete) {
    // The ends are snapped now, at the request, although the search starts at least a frame later.
    auto path = core_->CreateReachPath(from, targetPosition, static_cast<bool>(target));
    engine::Seeker* seeker = core_->reachSeeker.Get();
    // Without its seeker no check starts and onComplete is not called.
    if (!seeker) return;
    // The old routine has to stop before its handle is overwritten, or two checks would report.
    if (core_->reachRoutine) seeker->StopRoutine(core_->reachRoutine);
    core_->calculating = true;
    core_->reachRoutine = seeker->StartRoutine(CheckRoutine(core_, path, std::move(target), targetPosition, std::move(onComplete)));
}

engine::Routine TargetReachabilityCalculator::CheckRoutine(std::shared_ptr<Core> core, std::shared_ptr<Path> path, Ref<GameObject> target,
                                                           Vector3 targetPosition, OnComplete onComplete) {
    // Waiting first means that onComplete does not run inside RunReachabilityCheck, and that
    // reachRoutine is assigned before the check can end.
    co_await engine::NextFrame();
    while (SKVGraphUpdater::GraphUpdating()) co_await engine::NextFrame();
    // Looked up again after the wait, during which the scene may have destroyed it.
    engine::Seeker* seeker = core->reachSeeker.Get();
    if (!seeker) co_return;
    if (!GraphsPresent()) {
        // Cleared before the callback, here and at the other answers, so onComplete already sees
        // Calculating() as false.
        core->calculating = false;
        if (onComplete) onComplete(true, {});
        co_return;
    }
    // The areas answer only for the graphs the search would see, so not while tag writes wait
    // in line.
    if (!PathfindingSystem::active()->IsAnyWorkItemQueued())
        if (const auto decided = AreasDecide(*core, *path)) {
            core->calculating = false;
            if (onComplete) onComplete(*decided, {});
            co_return;
        }
    // A replaced check stops only its routine; its search may still be under way on this shared
    // seeker.
    seeker->CancelCurrentPathRequest();
    seeker->StartPath(path);
    while (!path->IsDone()) co_await engine::NextFrame();
    core->calculating = false;
    if (path->error()) {
        // The same answers when the search itself found the ends apart or missing.
        if (onComplete) onComplete(AreasDecide(*core, *path).value_or(true), {});
        co_return;
    }
    // Runs only on a path that finished without error; casts therefore use the colliders as they
    // are now, not as at the request.
    auto [inReach, obstacle] = core->Judge(path, target, targetPosition);
    if (onComplete) onComplete(inReach, obstacle);
}

// Ends the reach tags do not join: no way at all, and no obstacle to attack first (not in reach).
// No node to start or end on: nothing to walk, in reach.
std::optional<bool> TargetReachabilityCalculator::AreasDecide(const Core& core, Path& path) {
    PathfindingSystem* system = PathfindingSystem::active();
    engine::Seeker* seeker = core.reachSeeker.Get();
    if (!system || !seeker) return std::nullopt;
    // CheckPath must judge by the limits the seeker would search with, so they are written into
    // the caller's path first.
    path.graphMask = seeker->graphMask;
    path.traversableTags = seeker->traversableTags;
    path.tagPenalties = seeker->tagPenalties;
    switch (system->CheckPath(path)) {
        case PathfindingSystem::Reachability::NoNode: return true;
        case PathfindingSystem::Reachability::Unreachable: return false;
        // Joined areas do not tell whether an obstacle stands on the way, so the search has to
        // decide.
        case PathfindingSystem::Reachability::Possible: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::pair<bool, Ref<GameObject>>> TargetReachabilityCalculator::AnswerFromAreas(const Vector3& from,
                                                                                             const Vector3& targetPosition,
                                                                                             bool targetGiven) const {
    // Answers at once, without waiting for graph updates as CheckRoutine does. The obstacle is
    // empty in both kinds of answer, because areas know no objects.
    if (!GraphsPresent()) return std::make_pair(true, Ref<GameObject>());
    const auto path = core_->CreateReachPath(from, targetPosition, targetGiven);
    const auto decided = AreasDecide(*core_, *path);
    if (!decided) return std::nullopt;
    return std::make_pair(*decided, Ref<GameObject>());
}

bool TargetReachabilityCalculator::Calculating() const { return core_->calculating; }
float TargetReachabilityCalculator::attackRadiusSqrd() const { return core_->attackRadiusSqrd; }
float TargetReachabilityCalculator::unitRadiusSqrd() const { return core_->unitRadiusSqrd; }
AttackRangeType TargetReachabilityCalculator::unitAttackRangeType() const { return core_->unitAttackRangeType; }
bool TargetReachabilityCalculator::accountForErrosion() const { return core_->accountForErrosion; }
float TargetReachabilityCalculator::nodeSize() const { return core_->nodeSize; }
int TargetReachabilityCalculator::traversableTags() const { return core_->traversableTags; }
engine::Seeker* TargetReachabilityCalculator::reachSeeker() const { return core_->reachSeeker.Get(); }
