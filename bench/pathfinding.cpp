// Grid path finding: mean time per path on open and cluttered 64×64 and 256×256 grids, an
// area-connectivity query, and one frame of 300 agents with local avoidance.
#include <benchmark/benchmark.h>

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

// Blocks a seeded share of the cells in short wall segments, like a base of buildings and walls.
class ClutterCollision : public IGraphCollisionProvider {
public:
    ClutterCollision(int size, bool cluttered) : size_(size), blocked_(static_cast<std::size_t>(size * size), 0) {
        if (!cluttered) return;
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
    int size_;
    std::vector<std::uint8_t> blocked_;
};

struct Scene {
    Scene(int size, bool cluttered) {
        Debug::SetTerminalOutput(false);
        rt = std::make_unique<Runtime>();
        rt->world().RegisterScene("Bench", [](engine::Scene&) {});
        rt->Boot("Bench");
        auto& system = PathfindingSystem::Instance();
        system.SetCollisionProvider(std::make_shared<ClutterCollision>(size, cluttered));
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

void BM_Path(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool cluttered = state.range(1) != 0;
    Scene scene(size, cluttered);
    auto& system = PathfindingSystem::Instance();
    std::size_t i = 0;
    long long expanded = 0, length = 0;
    for (auto _ : state) {
        const auto& [a, b] = scene.pairs[i++ % scene.pairs.size()];
        Path p;
        p.startPoint = a->position;
        p.endPoint = b->position;
        p.traversableTags = 3585;  // ground and the three erosion bands
        system.SearchNow(p);
        expanded += p.searchedNodes;
        length += static_cast<long long>(p.path.size());
        benchmark::DoNotOptimize(p.cost);
    }
    state.counters["per_path"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodes_expanded"] = static_cast<double>(expanded) / static_cast<double>(state.iterations());
    state.counters["path_nodes"] = static_cast<double>(length) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Path)->ArgNames({"size", "cluttered"})->Args({64, 0})->Args({64, 1})->Args({256, 0})->Args({256, 1})->Unit(benchmark::kMicrosecond);

void BM_AreaConnectivityQuery(benchmark::State& state) {
    Scene scene(256, true);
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
    Scene scene(256, true);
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
    Scene scene(64, false);
    SpawnAgents(scene, 300);
    scene.rt->RunFrames(30);
    auto& system = PathfindingSystem::Instance();
    for (auto _ : state) system.StepAvoidance(1.0f / 60.0f);
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Avoidance300)->Unit(benchmark::kMicrosecond);

// A whole frame of 300 path-following agents with avoidance (searches, following, avoidance).
void BM_Frame300Agents(benchmark::State& state) {
    Scene scene(64, true);
    SpawnAgents(scene, 300);
    scene.rt->RunFrames(30);
    for (auto _ : state) scene.rt->Step(1.0f / 60.0f);
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame300Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
