// The battle's AI on the battle grid over a generated base (24 buildings and 36 walls on a 6 × 6
// lattice of 5-unit cells):
// - BM_RaidFrame: one frame of a raid, 300 units in 40 squads with brains and agents (200 friend
//   landed round the island, 100 enemy in the base), over 30 s of fighting, walls falling and the
//   squads behind them checking again included. Goals: mean_ms under 2, worst_ms under 4.
// - BM_ReachSearch: penalised reach searches on the tag grid from 32 points round the island to
//   every building and wall. Goal: median_us under 100; p90_us reported.
// - BM_ReachFromAreas: a reach check the graph's areas decide (a building walled in by rocks).
//   Goal: under 5 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "battle/units/BattleBuilding.h"
#include "battle/units/Entities.h"
#include "battle/units/SKVTags.h"
#include "battle/units/TargetReachabilityCalculator.h"
#include "battle/units/VFXPool.h"
#include "content/battle/BattleCatalogue.h"
#include "content/battle/BattleGraphs.h"
#include "content/battle/BattlePlacement.h"
#include "content/battle/SandboxAssault.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Scriptables.h"

namespace {

using engine::Vector3;
constexpr float Step = 1.0f / 60.0f;
constexpr int kGrid = 6;
constexpr float kCell = 5.0f;

Vector3 CellCentre(int i, int j) {
    const float off = (1.0f - kGrid) * 0.5f;
    return {kCell * (off + i), 0.0f, kCell * (off + j)};
}

// A battle scene over a base laid out like the enemy-base generator's: buildings on random free
// cells, walls beside buildings (now and then a short line) on cell edges, all from a seed.
struct Raid {
    explicit Raid(std::uint64_t seed) {
        engine::Debug::SetTerminalOutput(false);
        data = std::filesystem::temp_directory_path() / "atoll-bench-battle-ai";
        engine::RuntimeOptions options;
        options.dataDir = data;
        options.seed = seed;
        rt = std::make_unique<engine::Runtime>(options);
        Scriptables::Register({content::MakeSidedData(), content::MakeEntitiesInfo(), content::MakeBuildingsInfo()});
        rt->world().RegisterScene("Raid", [](engine::Scene&) {
            content::LayBattleGraphs(content::kBattleGraphSize, content::kBattleGraphSize, {0.5f, 0.0f, 0.5f});
            auto& ground = engine::GameObject::Create("Ground");
            ground.SetLayer(Layers::GroundNumber);
            auto& box = ground.AddComponent<engine::BoxCollider>();
            box.size = {62.0f, 1.0f, 62.0f};
            box.center = {0.0f, -0.5f, 0.0f};
            engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
            engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
        });
        rt->Boot("Raid");
        LayOutBase();
        engine::PathfindingSystem::Instance().Scan();
        rt->Step(Step);  // footprints written
    }
    ~Raid() {
        rt.reset();
        Scriptables::Forget();
        std::filesystem::remove_all(data);
    }

    bool FreeCell(int& i, int& j) {
        for (int tries = 0; tries < kGrid * kGrid; ++tries) {
            i = engine::Random::Range(0, kGrid);
            j = engine::Random::Range(0, kGrid);
            if (!taken.count({i, j})) return true;
        }
        return false;
    }
    void Wall(const Vector3& at, float yaw) {
        const auto key = std::make_tuple(at.x, at.z);
        if (wallPlaces.count(key)) return;
        wallPlaces[key] = true;
        if (engine::GameObject* wall = content::battle::PlaceBuilding(BuildingType::Wall, 0, at, yaw)) walls.push_back(wall);
    }
    void LayOutBase() {
        const BuildingType kinds[] = {BuildingType::Treasury, BuildingType::Workshop, BuildingType::Shipyard, BuildingType::Barracks,
                                      BuildingType::Temple};
        for (int k = 0; k < 24; ++k) {
            int i = 0, j = 0;
            if (!FreeCell(i, j)) continue;
            taken[{i, j}] = true;
            const BuildingType type = k == 0 ? BuildingType::TownHall : kinds[k % 5];
            if (engine::GameObject* b = content::battle::PlaceBuilding(type, engine::Random::Range(0, 2), CellCentre(i, j)))
                buildings.push_back(b);
        }
        const float h = kCell * 0.5f;
        auto direction = [] {
            const int a = engine::Random::Range(-1, 2);
            if (a != 0) return std::make_pair(a, 0);
            int b = 0;
            while (b == 0) b = engine::Random::Range(-1, 2);
            return std::make_pair(0, b);
        };
        for (int guard = 0; walls.size() < 36 && guard < 1000; ++guard) {
            if (engine::Random::value() > 0.05f) {
                const auto& cell = std::next(taken.begin(), engine::Random::Range(0, static_cast<int>(taken.size())))->first;
                const auto [dx, dz] = direction();
                const Vector3 c = CellCentre(cell.first, cell.second);
                Wall({c.x + dx * h, 0.0f, c.z + dz * h}, dx != 0 ? 90.0f : 0.0f);
                continue;
            }
            const int n = engine::Random::Range(1, 5);
            const auto [dx, dz] = direction();
            int i = 0, j = 0;
            FreeCell(i, j);
            for (int k = 0; k < n && walls.size() < 36 && i >= 0 && j >= 0 && i < kGrid && j < kGrid; ++k, i += dx, j += dz) {
                const Vector3 c = CellCentre(i, j);
                Wall(dz == 0 ? Vector3{c.x, 0.0f, c.z + h} : Vector3{c.x + h, 0.0f, c.z}, dz == 0 ? 0.0f : 90.0f);
            }
        }
    }
    void Squads() {
        const UnitType friends[] = {UnitType::Legionary, UnitType::FrostyShooter, UnitType::Thrower, UnitType::Pirate, UnitType::Centurion};
        for (int k = 0; k < 25; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 25.0f;
            const Vector3 at{27.0f * std::cos(a), 0.0f, 27.0f * std::sin(a)};
            content::battle::SpawnSquad(friends[k % 5], 0, 8, Side::Friend, at, Vector3() - at.normalized());
        }
        const UnitType enemies[] = {UnitType::Skeleton, UnitType::RestlessArcher, UnitType::Militia};
        int placed = 0;
        for (int i = 0; i < kGrid && placed < 15; ++i)
            for (int j = 0; j < kGrid && placed < 15; ++j) {
                if (taken.count({i, j})) continue;
                content::battle::SpawnSquad(enemies[placed % 3], 0, placed < 10 ? 7 : 6, Side::Enemy, CellCentre(i, j), Vector3::back(), 0.7f);
                ++placed;
            }
        // The rest just outside the base's south side.
        for (int k = 0; placed < 15; ++k, ++placed)
            content::battle::SpawnSquad(enemies[placed % 3], 0, placed < 10 ? 7 : 6, Side::Enemy, {-10.0f + 6.0f * k, 0.0f, -17.5f},
                                        Vector3::back(), 0.7f);
    }
    static int Standing(const std::vector<engine::Ref<engine::GameObject>>& list) {
        int n = 0;
        for (const auto& o : list) n += static_cast<bool>(o);
        return n;
    }

    std::filesystem::path data;
    std::unique_ptr<engine::Runtime> rt;
    std::map<std::pair<int, int>, bool> taken;
    std::map<std::tuple<float, float>, bool> wallPlaces;
    std::vector<engine::Ref<engine::GameObject>> buildings;
    std::vector<engine::Ref<engine::GameObject>> walls;
};

// The frame's own work: the thread's processor time, so a shared machine's preemption does not
// count (the wall time's worst is reported beside it).
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_RaidFrame(benchmark::State& state) {
    Raid raid(11);
    raid.Squads();
    raid.rt->RunFrames(30, Step);  // stood up, first targets chosen
    double total = 0.0, worst = 0.0, worstWall = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        const double begin = ThreadMs();
        raid.rt->Step(Step);
        const double ms = ThreadMs() - begin;
        worstWall = std::max(worstWall, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
        total += ms;
        worst = std::max(worst, ms);
        ++frames;
    }
    int living = 0;
    for (const auto& e : Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit))
        if (const auto squad = e.As<BQInterfaces::ISquad>()) living += static_cast<int>(squad->Units().size());
    state.counters["mean_ms"] = total / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["worst_ms"] = worst;
    state.counters["worst_wall_ms"] = worstWall;
    state.counters["units_left"] = living;
    state.counters["walls_left"] = Raid::Standing(raid.walls);
    state.counters["buildings_left"] = Raid::Standing(raid.buildings);
}
BENCHMARK(BM_RaidFrame)->Unit(benchmark::kMillisecond)->Iterations(1800);

// The reach grid's penalised searches, as the reach checks make them.
void BM_ReachSearch(benchmark::State& state) {
    Raid raid(11);
    auto& system = engine::PathfindingSystem::Instance();
    std::vector<Vector3> targets;
    for (const auto& b : raid.buildings) targets.push_back(b->transform().position());
    for (const auto& w : raid.walls) targets.push_back(w->transform().position());
    std::vector<Vector3> starts;
    for (int k = 0; k < 32; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 32.0f;
        starts.push_back({28.0f * std::cos(a), 0.0f, 28.0f * std::sin(a)});
    }
    const auto penalties = TargetReachabilityCalculator::DefaultTagPenalties();
    std::vector<double> us;
    std::size_t i = 0;
    long long expanded = 0;
    for (auto _ : state) {
        // Start by start, every target: the order squads round the island ask in.
        const Vector3& from = starts[(i / targets.size()) % starts.size()];
        const Vector3& to = targets[i % targets.size()];
        ++i;
        engine::Path p;
        p.startPoint = from;
        p.endPoint = to;
        p.graphMask = 1u << 1;
        p.traversableTags = TargetReachabilityCalculator::ReachTags;
        p.tagPenalties = penalties;
        const double begin = ThreadMs();
        system.SearchNow(p);
        us.push_back((ThreadMs() - begin) * 1e3);
        expanded += p.searchedNodes;
        benchmark::DoNotOptimize(p.cost);
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p90_us"] = us[us.size() * 9 / 10];
    state.counters["worst_us"] = us.back();
    state.counters["nodes_expanded"] = static_cast<double>(expanded) / static_cast<double>(us.size());
}
BENCHMARK(BM_ReachSearch)->Unit(benchmark::kMicrosecond)->Iterations(32 * 60);

// A check the areas decide: the target stands in a pen of rocks no reach path may cross.
void BM_ReachFromAreas(benchmark::State& state) {
    Raid raid(11);
    const Vector3 pen{25.0f, 0.0f, 25.0f};  // rocks on whole units, so each covers a row of nodes
    auto& hall = *content::battle::PlaceBuilding(BuildingType::Treasury, 0, pen);
    for (float d : {-3.0f, 3.0f}) {
        content::battle::PlaceRock({pen.x + d, 0.0f, pen.z}, {0.8f, 0.0f, 6.8f});
        content::battle::PlaceRock({pen.x, 0.0f, pen.z + d}, {6.8f, 0.0f, 0.8f});
    }
    engine::PathfindingSystem::Instance().Scan();
    raid.rt->Step(Step);
    TargetReachabilityCalculator calculator(1.6f, 0.4f, AttackRangeType::Melee, TargetReachabilityCalculator::DefaultTagPenalties(),
                                            false, 3585);
    const Vector3 from{-27.0f, 0.0f, 0.0f};
    bool decided = true;
    for (auto _ : state) {
        const auto answer = calculator.AnswerFromAreas(from, hall.transform().position(), true);
        decided &= answer.has_value() && !answer->first;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["decided_by_areas"] = decided ? 1 : 0;
}
BENCHMARK(BM_ReachFromAreas)->Unit(benchmark::kMicrosecond);

}  // namespace
