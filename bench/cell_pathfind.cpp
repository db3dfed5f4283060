// The cell path finder on a 64×64 map with 15 % of its cells held by units: one 8-cell route
// that bends around units, one search that runs out of budget, and one physics step of 100
// movers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "battle/cells/AIDestinationSetter.h"
#include "battle/cells/CellMap.h"
#include "battle/cells/Pathfind.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

using Kelmora::Cell;

constexpr int kSize = 64;

// Holds a seeded 15 % of the cells of the map, leaving `keepFree` alone.
void Clutter(Kelmora::Map& map, const std::vector<Cell>& keepFree) {
    // The fixed seed makes the same cells held in every run, so timings can be compared between
    // runs.
    engine::Random::InitState(42);
    for (int x = 0; x < kSize; ++x)
        for (int z = 0; z < kSize; ++z) {
            const Cell c{x, z};
            // A cell in keepFree stops the test below before it draws a random number, so changing
            // that list also shifts the draws, and so the clutter, for the cells after it.
            bool keep = false;
            for (const Cell& k : keepFree) keep = keep || k == c;
            if (!keep && engine::Random::value() < 0.15f) map.SetUnit(engine::GameObject::Create("Unit"), c);
        }
}

// The first pair 8 columns apart whose route is found and is longer than the straight line.
bool BendingRoute(Kelmora::Map& map, Cell& start, Cell& end) {
    // The margins keep both ends two cells off the border: x runs from 2 to 53, so the end column
    // is at most 61 of 63. The pair being tried is written straight into start and end, so after a
    // false return they hold the last pair, not a usable one.
    for (int z = 2; z < kSize - 2; ++z)
        for (int x = 2; x + 8 < kSize - 2; ++x) {
            start = {x, z};
            end = {x + 8, z};
            if (map.Holds(start) || map.Holds(end)) continue;
            Kelmora::Pathfind probe(map);
            const auto path = probe.FindPath(start, end);
            // No route, or one under 8 points, moves on to the next pair. A route then counts as
            // bending as soon as one of its points lies off row z.
            if (!path || path->size() < 8) continue;
            for (const auto& p : *path)
                if (static_cast<int>(p.z) != z) return true;
        }
    return false;
}

void BM_CellPath(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    engine::Runtime rt;
    rt.world().RegisterScene("Bench", [](engine::Scene&) {});
    rt.Boot("Bench");
    Kelmora::Map map;
    // The ends of the far search are kept free for both arguments, so the two cases run on the
    // same clutter.
    Clutter(map, {{0, 0}, {40, 0}});
    Cell start, end;
    const bool far = state.range(0) == 1;
    if (far) {
        start = {0, 0};
        end = {40, 0};
    } else if (!BendingRoute(map, start, end)) {
        state.SkipWithError("no bending route on this map");
        return;
    }
    Kelmora::Pathfind find(map);
    std::size_t steps = 0;
    for (auto _ : state) {
        auto path = find.FindPath(start, end);
        // A search without a path counts as 0 steps, and the counter below shows the last search.
        steps = path ? path->size() : 0;
        benchmark::DoNotOptimize(path);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.SetLabel(far ? "(0,0) to (40,0), out of budget" : "8-cell route around units");
}
// Argument 0 times the bending route, 1 the far search.
BENCHMARK(BM_CellPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CellMovers(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    engine::Runtime rt;
    rt.world().RegisterScene("Bench", [](engine::Scene&) {});
    rt.Boot("Bench");
    auto map = Kelmora::Map::SceneMap();
    std::vector<Cell> free;
    // Homes lie on a 10 by 10 lattice, 6 cells apart: i = 37 gives home (44, 20) and goal (48,
    // 23). The last, i = 99, gives (56, 56) and (60, 59), still inside the 64 cells.
    for (int i = 0; i < 100; ++i) {
        const Cell home{(i % 10) * 6 + 2, (i / 10) * 6 + 2};
        free.push_back(home);
        free.push_back({home.first + 4, home.second + 3});
    }
    Clutter(*map, free);

    std::vector<Kelmora::AIDestinationSetter*> movers;
    std::vector<engine::Vector3> homes;
    for (int i = 0; i < 100; ++i) {
        // Must stay the same formula as in the loop above, or movers could start or end on cells
        // that Clutter has filled.
        const Cell home{(i % 10) * 6 + 2, (i / 10) * 6 + 2};
        engine::GameObject& goal = engine::GameObject::Create("Goal");
        goal.transform().SetPosition(engine::Vector3(static_cast<float>(home.first + 4), 0, static_cast<float>(home.second + 3)));
        engine::GameObject& unit = engine::GameObject::Create("Mover");
        homes.emplace_back(static_cast<float>(home.first), 0.0f, static_cast<float>(home.second));
        unit.transform().SetPosition(homes.back());
        auto& mover = unit.AddComponent<Kelmora::AIDestinationSetter>();
        mover.target = &goal.transform();
        movers.push_back(&mover);
    }
    // The first step after the movers are made is taken outside the measure.
    rt.Step(0.02f);
    int frame = 0;
    for (auto _ : state) {
        // Sent home now and then, so they keep walking rather than standing at their goals.
        if (++frame % 40 == 0) {
            // Reached on frames 40, 80 and so on, every 0.8 s of simulated time. The timer is
            // paused so that the moves home are not counted.
            state.PauseTiming();
            for (std::size_t i = 0; i < movers.size(); ++i) movers[i]->transform().SetPosition(homes[i]);
            state.ResumeTiming();
        }
        rt.Step(0.02f);
    }
    state.counters["movers"] = static_cast<double>(movers.size());
}
BENCHMARK(BM_CellMovers)->Unit(benchmark::kMicrosecond);

}  // namespace
