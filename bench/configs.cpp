// Loading every shipped configuration table and building every typed record (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace {

void BuildEveryRecord(const Configs& configs) {
    for (const auto& unit : configs.GetUnitConfigs()) benchmark::DoNotOptimize(unit->GetPower(9));
    for (int level = 0; level < 5; ++level) benchmark::DoNotOptimize(configs.GetTitan(UnitType::FireTitan, level));
    for (auto type : EnumValues<BuildingType>()) {
        const int max = configs.GetConfigParameterInt("Buildings", "b" + std::string(EnumName(type)), "MaxLevel");
        for (int level = -1; level <= max; ++level) benchmark::DoNotOptimize(configs.GetBuildingConfig(type, level));
    }
    const int levels = static_cast<int>(configs.GetConfigColumnInt("ExpLVL", 1).size());
    for (int level = 0; level < levels; ++level) {
        for (auto chest : EnumValues<Enums::ChestType>()) benchmark::DoNotOptimize(configs.GetChest(chest, level));
        benchmark::DoNotOptimize(configs.GetLevelReward(level));
        benchmark::DoNotOptimize(configs.UnlockedLevelUnits(level));
    }
}

// Reading the files from disk and parsing them, as the game does at boot.
void BM_LoadShippedTablesAndRecords(benchmark::State& state) {
    engine::Resources::SetRoot(ATOLL_SOURCE_DIR "/data");
    for (auto _ : state) {
        Configs configs;
        BuildEveryRecord(configs);
    }
    engine::Resources::SetRoot({});
}
BENCHMARK(BM_LoadShippedTablesAndRecords)->Unit(benchmark::kMillisecond);

// Parsing and record building alone, on texts already in memory.
void BM_ParseTablesAndRecords(benchmark::State& state) {
    engine::Resources::SetRoot(ATOLL_SOURCE_DIR "/data");
    const auto assets = engine::Resources::LoadAllText("Configs");
    engine::Resources::SetRoot({});
    for (auto _ : state) {
        Configs configs(assets);
        BuildEveryRecord(configs);
    }
}
BENCHMARK(BM_ParseTablesAndRecords)->Unit(benchmark::kMillisecond);

}  // namespace
