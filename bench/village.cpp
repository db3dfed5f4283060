// The village file of a full village (36 cells: each non-wall building at its top level, squads
// at level index 9 on the rest; 84 walls at their top level; every building upgrading): loading
// it into a Village and saving it (atomic write included) should each stay under 2 ms of wall
// time. The boot catch-up of both conversion records after 30 days away, without file writes,
// should stay under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "foundation/config/Configs.h"
#include "foundation/save/BsonUtility.h"
#include "village/Village.h"
#include "village/VillageResourceProcessor.h"

namespace {

constexpr const char* Name = "Bench";

struct Setup {
    Setup() {
        engine::Debug::SetTerminalOutput(false);
        path = std::filesystem::temp_directory_path() / "atoll-bench-village";
        std::filesystem::create_directories(path);
        engine::Files::SetPersistentDataPath(path);
        engine::Resources::SetRoot(std::filesystem::path(ATOLL_SOURCE_DIR) / "data");
        Configs::Instance();
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

Village::MemberList FullVillage() {
    Village::MemberList members;
    const auto& cells = Village::SpiralMembersPlaces();
    const BuildingType buildings[] = {BuildingType::TownHall, BuildingType::Treasury, BuildingType::Workshop,
                                      BuildingType::Shipyard, BuildingType::Barracks, BuildingType::Temple};
    std::size_t cell = 0;
    for (BuildingType type : buildings) {
        auto building = Building::CreateBuilding(0, type);
        building->SetLevel(building->MaxLevel());
        building->SetPosition(cells[cell++]);
        building->SetupUpgradeTime();
        members.push_back(building);
    }
    for (; cell < cells.size(); ++cell) {
        auto squad = std::make_shared<Squad>(9, static_cast<UnitType>(cell % 20));
        squad->SetPosition(cells[cell]);
        members.push_back(squad);
    }
    for (const auto& slot : Village::SpiralWallsPlaces()) {
        auto wall = Building::CreateBuilding(0, BuildingType::Wall);
        wall->SetLevel(wall->MaxLevel());
        wall->SetPosition(slot);
        wall->SetupUpgradeTime();
        members.push_back(wall);
    }
    return members;
}

void BM_LoadFullVillage(benchmark::State& state) {
    Setup setup;
    Utility::BsonUtility::ToFiles(std::string(Name) + Village::FileSuffix, FullVillage(), ".bson");
    for (auto _ : state) {
        Village village(Name, false);
        benchmark::DoNotOptimize(village.VillageMembers().size());
        if (village.VillageMembers().size() != 120) state.SkipWithError("the village did not load whole");
    }
}
BENCHMARK(BM_LoadFullVillage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveFullVillage(benchmark::State& state) {
    Setup setup;
    Village village(Name, false);
    village.SetMembers(FullVillage());
    for (auto _ : state) village.Save();
}
BENCHMARK(BM_SaveFullVillage)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the boot does for a Treasury and a Workshop at their top level: settle the time away
// at the saved rate, then start at the building's rate.
void BM_ConversionCatchUpAfter30Days(benchmark::State& state) {
    Setup setup;
    const auto away = engine::DateTime::UtcNow() - engine::TimeSpan::FromDays(30);
    const std::string record = Utility::BsonSerializer::Serialize(VillageResourceProcessor::ResourceProcess());
    const std::string saved =
        record.substr(0, record.find("\"_processSpeed\"")) + "\"_processSpeed\": 6900.0,\n  \"_processStart\": \"" +
        away.ToIsoString() + "\",\n  \"_resourceCount\": 12.0,\n  \"_processing\": true\n}";
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            auto process = Utility::BsonSerializer::Deserialize<VillageResourceProcessor::ResourceProcess>(saved);
            benchmark::DoNotOptimize(process.Settle(1'000'000'000));
            process.SetProcessSpeed(7000);
            process.SetProcessing(true);
            benchmark::DoNotOptimize(process.ResourceCount());
        }
    }
}
BENCHMARK(BM_ConversionCatchUpAfter30Days)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
