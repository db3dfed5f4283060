#pragma once
// The scene's grid graphs and everything that reads or changes them: scans, graph updates and
// work items, nearest-node queries, path searches and local avoidance.
//
// Threading and timing: everything runs on the main thread. In FramePhase::EarlyUpdate the system
// (1) runs queued work items and graph updates in the order they were queued, (2) searches the
// queued paths (up to maxNodesPerFrame expanded nodes a frame; a path is never split), (3) hands
// the finished paths to their seekers and callbacks, and (4) steps local avoidance. So a path
// asked for during a frame's Update completes in the next frame's EarlyUpdate, never inside
// another component's step.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/pathfinding/GraphUpdateObject.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/GridSearch.h"
#include "engine/pathfinding/NNConstraint.h"
#include "engine/pathfinding/Path.h"
#include "engine/pathfinding/RVOSimulator.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class RVOController;

class PathfindingSystem : public EngineSystem {
public:
    PathfindingSystem();
    ~PathfindingSystem() override;

    // The running runtime's instance once it has a graph; null otherwise.
    static PathfindingSystem* active();
    // The running runtime's instance, created on first use.
    static PathfindingSystem& Instance();

    // Graphs keep their index; the scene sets them up (they are dropped at a scene change).
    GridGraph& AddGridGraph(const std::string& name);
    int graphCount() const { return static_cast<int>(graphs_.size()); }
    GridGraph* graph(int index);
    GridGraph* FindGraph(const std::string& name);
    void ClearGraphs();

    // The physics behind scans and physics updates (the engine's physics unless replaced);
    // with none, scans find no obstacle.
    void SetCollisionProvider(std::shared_ptr<IGraphCollisionProvider> provider) { provider_ = std::move(provider); }
    IGraphCollisionProvider* collisionProvider() const { return provider_.get(); }

    // Scans every graph at once, dropping queued updates (the scan supersedes them), then
    // raises OnPostScan and OnGraphsUpdated.
    void Scan();
    Event<>& OnPostScan() { return onPostScan_; }
    // Raised after each batch of work items or graph updates was applied, and after a scan.
    Event<>& OnGraphsUpdated() { return onGraphsUpdated_; }

    void UpdateGraphs(const GraphUpdateObject& update);
    void UpdateGraphs(const Bounds& bounds) { UpdateGraphs(GraphUpdateObject(bounds)); }
    // Runs at the next point where the graphs may change (or at a flush).
    void AddWorkItem(std::function<void()> action);
    // Apply everything queued so far (work items and updates, in queue order) now.
    void FlushGraphUpdates();
    void FlushWorkItems();

    bool isScanning() const { return scanning_; }
    bool IsAnyGraphUpdateInProgress() const { return applyingUpdate_; }
    bool IsAnyGraphUpdateQueued() const { return queuedUpdates_ > 0; }
    bool IsAnyWorkItemInProgress() const { return applyingWorkItem_; }
    bool IsAnyWorkItemQueued() const { return queuedWorkItems_ > 0; }

    NNInfo GetNearest(const Vector3& point, const NNConstraint& constraint = NNConstraint::Walkable());
    float maxNearestNodeDistance = 100.0f;

    // Queues a path; Seeker::StartPath is the usual way in. It completes in a later EarlyUpdate.
    void StartPath(const std::shared_ptr<Path>& path);
    // Searches the path at once (tools, tests and benchmarks); no callback is called.
    void SearchNow(Path& path);
    // What a search of this request would find before it expands anything, from the nodes it
    // would start and end on and their areas, on the graphs as they stand (queued changes are
    // not applied); searches nothing.
    enum class Reachability { NoNode, Unreachable, Possible };
    Reachability CheckPath(const Path& path);
    // Searches run since the system was made (each one that got as far as expanding nodes).
    std::uint64_t searchesRun() const { return searchesRun_; }
    int maxNodesPerFrame = 2'000'000;
    // At most this many paths a frame (at least one); the rest wait for the next frame, so
    // agents that all ask at once are answered over a few frames.
    int maxPathsPerFrame = 1'000'000;
    std::size_t queuedPaths() const { return pathQueue_.size(); }

    RVOSimulator& avoidance() { return avoidance_; }
    // RVOController registers itself while enabled.
    void RegisterAgent(RVOController* agent);
    void UnregisterAgent(RVOController* agent);
    std::size_t agentCount() const { return agents_.size(); }
    // One avoidance solve of every registered agent (the system runs it each EarlyUpdate).
    void StepAvoidance(float dt);

    void OnPhase(FramePhase phase, Runtime& runtime) override;
    void OnSceneChanged(Runtime& runtime) override;

private:
    struct Change {
        std::function<void()> workItem;
        GraphUpdateObject update;
        bool isUpdate = false;
    };
    void ProcessChanges();
    void Apply(const GraphUpdateObject& update);
    void Search(Path& path);
    // The start and end nodes a search of the path uses (null when none), and whether the
    // end must be replaced by the reachable node nearest it.
    struct Endpoints {
        NNInfo start;
        NNInfo end;
        bool joined = false;
    };
    Endpoints FindEndpoints(const Path& path);
    void Deliver(const std::shared_ptr<Path>& path);

    std::vector<std::unique_ptr<GridGraph>> graphs_;
    std::shared_ptr<IGraphCollisionProvider> provider_;
    std::deque<Change> changes_;
    std::deque<std::shared_ptr<Path>> pathQueue_;
    GridSearch search_;
    RVOSimulator avoidance_;
    std::vector<Ref<RVOController>> agents_;
    std::vector<RVOAgentState*> agentStates_;
    Event<> onPostScan_;
    Event<> onGraphsUpdated_;
    std::uint64_t searchesRun_ = 0;
    int queuedUpdates_ = 0;
    int queuedWorkItems_ = 0;
    bool scanning_ = false;
    bool applyingUpdate_ = false;
    bool applyingWorkItem_ = false;
    bool processing_ = false;
};

}  // namespace engine
