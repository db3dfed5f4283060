// Grid path finding: mean time per path on open, cluttered and village 64×64 and 256×256 grids
// (with and without penalties), an area-connectivity query, and one frame of 300 agents with
// local avoidance.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/PathUtilities.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

enum MapKind { kOpen = 0, kScattered = 1, kVillage = 2 };

// Blocks cells by map kind. Scattered: a third of the cells in short wall segments thrown
// anywhere, far denser in corners than any base. Village: plots of 10×10 nodes (5 units at half
// a unit a node), most holding a building of 2 to 4 units, some fenced by a wall with a gate,
// like a 6×6-plot village on a 64×64 grid.
class ClutterCollision : public IGraphCollisionProvider {
public:
    ClutterCollision(int size, int kind) : size_(size), blocked_(static_cast<std::size_t>(size * size), 0) {
        if (kind == kVillage) {
            Village();
            return;
        }
        if (kind != kScattered) return;
        Random::InitState(42);
        for (int i = 0; i < size * size / 12; ++i) {
            const int x = Random::Range(0, size), z = Random::Range(0, size);
            const bool across = Random::value() < 0.5f;
            for (int k = 0; k < 4; ++k) {
                const int bx = across ? x + k : x, bz = across ? z : z + k;
                if (bx < size && bz < size) blocked_[static_cast<std::size_t>(bz * size + bx)] = 1;
            }
        }
    }
    bool CheckObstacle(const Vector3& c, float, float, int) override {
        const int x = static_cast<int>(c.x), z = static_cast<int>(c.z);
        return blocked_[static_cast<std::size_t>(z * size_ + x)] != 0;
    }
    bool GroundHeight(const Vector3&, int, float& y) override {
        y = 0.0f;
        return true;
    }

private:
    void Block(int x, int z) {
        if (x >= 0 && z >= 0 && x < size_ && z < size_) blocked_[static_cast<std::size_t>(z * size_ + x)] = 1;
    }
    void Village() {
        Random::InitState(42);
        constexpr int kPlot = 10;
        for (int pz = 0; pz + kPlot <= size_; pz += kPlot)
            for (int px = 0; px + kPlot <= size_; px += kPlot) {
                if (Random::value() < 0.8f) {
                    const int side = Random::Range(4, 9);
                    const int x0 = px + Random::Range(1, kPlot - side), z0 = pz + Random::Range(1, kPlot - side);
                    for (int z = z0; z < z0 + side; ++z)
                        for (int x = x0; x < x0 + side; ++x) Block(x, z);
                }
                if (Random::value() < 0.3f) {  // a fence on two sides of the plot, with a gate
                    const int gate = Random::Range(1, kPlot - 3);
                    for (int k = 0; k < kPlot; ++k) {
                        if (k < gate || k >= gate + 3) Block(px + k, pz);
                        Block(px, pz + k);
                    }
                }
            }
    }

    int size_;
    std::vector<std::uint8_t> blocked_;
};

struct Scene {
    Scene(int size, int kind) {
        Debug::SetTerminalOutput(false);
        rt = std::make_unique<Runtime>();
        rt->world().RegisterScene("Bench", [](engine::Scene&) {});
        rt->Boot("Bench");
        auto& system = PathfindingSystem::Instance();
        system.SetCollisionProvider(std::make_shared<ClutterCollision>(size, kind));
        GridGraph& g = system.AddGridGraph("Main");
        g.SetDimensions(size, size, 1.0f);
        g.center = {size * 0.5f, 0.0f, size * 0.5f};
        g.erosionIterations = 3;
        g.erosionUseTags = true;
        g.erosionFirstTag = 9;
        system.Scan();
        graph = &g;
        // Request pairs between walkable nodes of the main area, far apart on average.
        Random::InitState(7);
        while (pairs.size() < 64) {
            GraphNode* a = g.GetNode(Random::Range(0, size / 4), Random::Range(0, size));
            GraphNode* b = g.GetNode(Random::Range(size * 3 / 4, size), Random::Range(0, size));
            if (PathUtilities::IsPathPossible(a, b)) pairs.push_back({a, b});
        }
    }
    std::unique_ptr<Runtime> rt;
    GridGraph* graph = nullptr;
    std::vector<std::pair<GraphNode*, GraphNode*>> pairs;
};

// Penalised: the nearest erosion band costs extra, so every node is searched one by one.
void RunPaths(benchmark::State& state, bool penalised) {
    const int size = static_cast<int>(state.range(0));
    Scene scene(size, static_cast<int>(state.range(1)));
    auto& system = PathfindingSystem::Instance();
    std::array<int, 32> penalties{};
    if (penalised) penalties[9] = 2000;
    std::size_t i = 0;
    long long expanded = 0, length = 0;
    for (auto _ : state) {
        const auto& [a, b] = scene.pairs[i++ % scene.pairs.size()];
        Path p;
        p.startPoint = a->position;
        p.endPoint = b->position;
        p.traversableTags = 3585;  // ground and the three erosion bands
        p.tagPenalties = penalties;
        system.SearchNow(p);
        expanded += p.searchedNodes;
        length += static_cast<long long>(p.path.size());
        benchmark::DoNotOptimize(p.cost);
    }
    state.counters["per_path"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodes_expanded"] = static_cast<double>(expanded) / static_cast<double>(state.iterations());
    state.counters["path_nodes"] = static_cast<double>(length) / static_cast<double>(state.iterations());
}
void BM_Path(benchmark::State& state) { RunPaths(state, false); }
void BM_PathPenalised(benchmark::State& state) { RunPaths(state, true); }
// cluttered: 0 open, 1 scattered walls, 2 village.
BENCHMARK(BM_Path)->ArgNames({"size", "cluttered"})->ArgsProduct({{64, 256}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathPenalised)->ArgNames({"size", "cluttered"})->ArgsProduct({{64, 256}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_AreaConnectivityQuery(benchmark::State& state) {
    Scene scene(256, kScattered);
    std::size_t i = 0;
    std::vector<GraphNode*> nodes(2);
    for (auto _ : state) {
        const auto& [a, b] = scene.pairs[i++ % scene.pairs.size()];
        nodes[0] = a;
        nodes[1] = b;
        benchmark::DoNotOptimize(PathUtilities::IsPathPossible(nodes, 3585));
    }
    state.counters["per_query"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AreaConnectivityQuery)->Unit(benchmark::kNanosecond);

// A building destroyed: one physics update over a 4×4 footprint and the area refresh after it.
void BM_GraphUpdateAndAreaRefresh(benchmark::State& state) {
    Scene scene(256, kScattered);
    auto& system = PathfindingSystem::Instance();
    for (auto _ : state) {
        system.UpdateGraphs(Bounds({100.0f, 0.0f, 100.0f}, {4.0f, 2.0f, 4.0f}));
        system.FlushGraphUpdates();
    }
    state.counters["per_update"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GraphUpdateAndAreaRefresh)->Unit(benchmark::kMicrosecond);

void SpawnAgents(Scene& scene, int count) {
    Random::InitState(3);
    for (int i = 0; i < count; ++i) {
        auto& go = GameObject::Create("agent");
        go.transform().SetPosition({8.0f + (i % 20) * 1.5f, 0.0f, 8.0f + (i / 20) * 1.5f});
        go.AddComponent<Seeker>().traversableTags = 3585;
        go.AddComponent<RVOController>().radius = 0.5f;
        auto& ai = go.AddComponent<AIPath>();
        ai.maxSpeed = 3.0f;
        ai.destination = scene.pairs[static_cast<std::size_t>(i) % scene.pairs.size()].second->position;
    }
}

// The avoidance solve alone for 300 agents walking through each other.
void BM_Avoidance300(benchmark::State& state) {
    Scene scene(64, kOpen);
    SpawnAgents(scene, 300);
    scene.rt->RunFrames(30);
    auto& system = PathfindingSystem::Instance();
    for (auto _ : state) system.StepAvoidance(1.0f / 60.0f);
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Avoidance300)->Unit(benchmark::kMicrosecond);

// A whole frame of 300 path-following agents with avoidance (searches, following, avoidance).
void BM_Frame300Agents(benchmark::State& state) {
    Scene scene(64, kScattered);
    SpawnAgents(scene, 300);
    scene.rt->RunFrames(30);
    for (auto _ : state) scene.rt->Step(1.0f / 60.0f);
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame300Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
