/*
 * Keeps one obstacle's box in the tag grid in step with the obstacle's life. Start records the
 * collider's bounds, subscribes to scans and damage, and writes the tag once no scan is running;
 * each later scan writes it again, and enough damage swaps it for the damaged tag. OnDisable turns
 * the box back into walkable ground and lets overlapping neighbours restore theirs. Grid writes
 * are queued as work items that capture plain values and look up the graph when they run, so they
 * do not need this component to exist still.
 */
#include "battle/units/SKVGraphUpdater.h"

#include <algorithm>

#include "battle/units/AttackData.h"
#include "battle/units/IHealth.h"
#include "battle/units/SKVTags.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "foundation/assets/Layers.h"
#include "foundation/geometry/SKVPhysics.h"

using engine::PathfindingSystem;
using engine::Ref;

namespace {

constexpr int kMainGraph = 0;

// The rank is the place in the list and a lower one wins: tag 3 has rank 1, tag 2 rank 2 and tag 0
// rank 5. A tag that is not listed gives -1.
int PriorityOf(unsigned tag) {
    const auto& order = SKVGraphUpdater::tagsPriority;
    const auto it = std::find(order.begin(), order.end(), tag);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// Nothing of a scene is cleared while the scene itself is taken down or the game quits.
bool Leaving() {
    // The first test must stay first: the others ask the current runtime and world.
    return !engine::Runtime::HasCurrent() || engine::Runtime::Current().hasQuit() || engine::World::Current().isTearingDown();
}

}  // namespace

// Handles, tokens, bounds and `live_` stay at their defaults, so a copy subscribes for itself in
// its own Start.
SKVGraphUpdater::SKVGraphUpdater(const SKVGraphUpdater& other)
    : engine::Component(other),
      appliedTag(other.appliedTag),
      obstacleCastMask(other.obstacleCastMask),
      tagGraphIndex(other.tagGraphIndex),
      damagedThreshold(other.damagedThreshold) {}

bool SKVGraphUpdater::GraphUpdating() {
    PathfindingSystem* system = PathfindingSystem::active();
    // Without an active pathfinding system nothing can be pending.
    if (!system) return false;
    return system->IsAnyGraphUpdateInProgress() || system->IsAnyGraphUpdateQueued() || system->IsAnyWorkItemInProgress() ||
           system->isScanning();
}

void SKVGraphUpdater::Start() {
    PathfindingSystem* system = PathfindingSystem::active();
    auto* collider = GetComponent<engine::Collider>();
    // Leaving here keeps `live_` false, which turns ApplyTag and OnDisable into no-ops.
    if (!system || !system->graph(tagGraphIndex) || !system->graph(kMainGraph) || !collider) return;
    live_ = true;
    // Taken once, so the box cleared at the end is the box that was written, even if the collider
    // has moved or gone.
    _bounds = collider->bounds();
    Ref<SKVGraphUpdater> self(this);
    scanToken_ = system->OnPostScan().Add([self] {
        if (SKVGraphUpdater* u = self.Get()) u->OnScan();
    });
    if (auto* health = GetComponent<BQInterfaces::IHealth>()) {
        health_ = health;
        damageToken_ = health->AddOnDamageDetailed([self](const GameCore::AttackData& hit) {
            if (SKVGraphUpdater* u = self.Get()) u->SetDamagedTag(hit);
        });
    }
    // Set here whatever the field held before; Clean uses it to find the neighbours.
    obstacleCastMask = Layers::BuildingMask | Layers::WallMask | Layers::ObstacleMask;
    StartRoutine(ApplyAfterScan());
}

// Waits a frame at a time until no scan runs. The active system is fetched anew on each pass
// because it may disappear during the wait.
engine::Routine SKVGraphUpdater::ApplyAfterScan() {
    while (PathfindingSystem::active() && PathfindingSystem::active()->isScanning()) co_await engine::NextFrame();
    Apply();
}

void SKVGraphUpdater::ApplyTag() {
    PathfindingSystem* system = PathfindingSystem::active();
    if (!live_ || !system) return;
    const int applied = PriorityOf(appliedTag);
    // A tag without a rank is not written at all.
    if (applied < 0) return;
    const unsigned tag = appliedTag;
    const engine::Bounds box = _bounds;
    const int graph = tagGraphIndex;
    system->AddWorkItem([tag, applied, box, graph] {
        engine::GridGraph* g = PathfindingSystem::Instance().graph(graph);
        if (!g) return;
        for (engine::GraphNode* node : g->GetNodesInRegion(box)) {
            const int held = PriorityOf(node->Tag());
            // Walls (rank 1) replace Buildings (rank 2) but not the other way round, and an equal
            // rank changes nothing. Nodes with an unlisted tag, such as 9, rank -1 and are left
            // alone.
            if (held >= 0 && applied < held) node->SetTag(tag);
        }
    });
}

void SKVGraphUpdater::SetDamagedTag(const GameCore::AttackData& hit) {
    BQInterfaces::IHealth* health = health_.Get();
    PathfindingSystem* system = PathfindingSystem::active();
    if (!health || !system) return;
    if (!originalHealthSet) {
        // The first hit fixes the base for all later ones: 70 points with a hit of 30 give 100.
        originalHealth = static_cast<float>(health->Points() + hit.damage);
        originalHealthSet = true;
    }
    const int points = health->Points();
    // Returns before the division when no points are left or the base is not positive.
    if (points <= 0 || originalHealth <= 0.0f) return;
    // With a base of 100 and a threshold of 0.8, 81 points change nothing and 80 mark the
    // footprint.
    if (static_cast<float>(points) / originalHealth > damagedThreshold) return;
    // A tag other than Buildings takes the wall pair.
    const bool building = appliedTag == static_cast<unsigned>(SKVTags::Buildings);
    const unsigned from = building ? SKVTags::Buildings : SKVTags::Walls;
    const unsigned to = building ? SKVTags::DamagedBuildings : SKVTags::DamagedWalls;
    const engine::Bounds box = _bounds;
    const int graph = tagGraphIndex;
    // Only nodes still holding the undamaged tag change, so further hits find nothing more to do
    // and other tags in the box survive.
    system->AddWorkItem([from, to, box, graph] {
        engine::GridGraph* g = PathfindingSystem::Instance().graph(graph);
        if (!g) return;
        for (engine::GraphNode* node : g->GetNodesInRegion(box))
            if (node->Tag() == from) node->SetTag(to);
    });
}

void SKVGraphUpdater::Unsubscribe() {
    // The runtime is tested first, as this may run while it is going away.
    if (PathfindingSystem* system = engine::Runtime::HasCurrent() ? PathfindingSystem::active() : nullptr)
        system->OnPostScan().Remove(scanToken_);
    if (BQInterfaces::IHealth* health = health_.Get()) health->RemoveOnDamageDetailed(damageToken_);
    scanToken_ = 0;
    damageToken_ = 0;
}

void SKVGraphUpdater::OnDisable() {
    if (!live_) return;
    // The subscriptions are dropped even when the scene is being left; only the clearing is
    // skipped then.
    Unsubscribe();
    if (Leaving()) return;
    Clean();
    live_ = false;
}

void SKVGraphUpdater::Clean() {
    PathfindingSystem* system = PathfindingSystem::active();
    if (!system || !system->graph(tagGraphIndex)) return;
    // Graph updates queued earlier are carried out first, so they do not land on top of the
    // clearing.
    system->FlushGraphUpdates();
    const engine::Bounds box = _bounds;
    const int graph = tagGraphIndex;
    system->AddWorkItem([box, graph] {
        engine::GridGraph* g = PathfindingSystem::Instance().graph(graph);
        if (!g) return;
        for (engine::GraphNode* node : g->GetNodesInRegion(box)) {
            node->SetWalkable(true);
            node->SetTag(static_cast<unsigned>(SKVTags::Ground));
        }
    });
    // Neighbours overlapping the cleared box write their footprints again after the clearing.
    std::vector<SKVGraphUpdater*> neighbours;
    // Extents are half sizes, hence the doubling to the full box. An object with several colliders
    // turns up more than once, so the list is checked before adding.
    for (engine::Collider* c : SKVPhysics::OverlapBox(box.center, box.extents * 2.0f, engine::Quaternion::identity(), obstacleCastMask)) {
        auto* other = c->GetComponent<SKVGraphUpdater>();
        if (other && other != this && std::find(neighbours.begin(), neighbours.end(), other) == neighbours.end()) neighbours.push_back(other);
    }
    for (SKVGraphUpdater* other : neighbours) other->ApplyTag();
    engine::GraphUpdateObject update(box);
    // Bit 0 alone limits this update to the movement grid; the tag grid is handled by the work
    // items above.
    update.graphMask = 1u << kMainGraph;
    system->UpdateGraphs(update);
    // Comes after everything is queued, but the work items may not have run yet; GraphUpdating()
    // tells a listener whether they are pending.
    OnCleaningStart.Invoke();
}
