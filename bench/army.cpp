// The army's two hot paths: a batch of 10,000 rolls of the shipped LargeBox at level index 5
// (goal: under 5 ms a batch) and one save of the whole army, cards of every unit type,
// 60 barracks squads and five full ships (goal: under 2 ms of CPU).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "army/ArmyStores.h"
#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "army/ShipStorage.h"
#include "army/UnitCollectionController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/profile/PlayerData.h"

namespace {

// The shipped tables, a throw-away data folder, the profile and the army stores.
struct Game {
    explicit Game(int levelIndex) {
        engine::Debug::SetTerminalOutput(false);
        folder = std::filesystem::temp_directory_path() / "atoll-bench-army";
        std::filesystem::remove_all(folder);
        engine::RuntimeOptions options;
        options.dataDir = folder;
        options.resourcesDir = ATOLL_SOURCE_DIR "/data";
        options.seed = 5;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register({std::make_shared<PlayerData>()});
        // The XP that reaches that level index in the shipped "ExpLVL".
        PlayerData::Registered()->Xp().SetValue(Configs::Instance().GetConfigColumnInt(PlayerData::ExpTable, 1).at(levelIndex));
        ArmyStores::Create();
    }
    ~Game() {
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_LargeBoxRolls(benchmark::State& state) {
    Game game(5);
    if (PlayerData::Registered()->Level().Value() != 5) state.SkipWithError("the profile is not at level index 5");
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i)
            benchmark::DoNotOptimize(ChestButton::GetChestRewardStandard(Enums::ChestType::LargeBox));
    }
}
BENCHMARK(BM_LargeBoxRolls)->Unit(benchmark::kMillisecond);

void BM_SaveWholeArmy(benchmark::State& state) {
    Game game(0);
    auto& cards = CardCollectionController::UnitsCards()->Value();
    for (UnitType type : EnumValues<UnitType>())
        if (!UnitTypeExtensions::IsTitan(type)) cards[type] = 1000 + static_cast<int>(type);
    auto& squads = UnitCollectionController::UnitCollection().Value();
    for (int i = 0; i < 60; ++i) squads.emplace_back(static_cast<UnitType>(i % 20), i % 10);
    auto& ships = ShipStorage::Ships().Value();
    ships.clear();
    for (int s = 0; s < 5; ++s) {
        auto ship = ShipStorage::NewShip();
        for (int slot = 0; slot < ship->MaxCount(); ++slot)
            ship->SetUnit(UnitAndLevel(static_cast<UnitType>((s * 6 + slot) % 20), slot), slot);
        ships.push_back(ship);
    }
    for (auto _ : state) {
        CardCollectionController::UnitsCards()->Save();
        UnitCollectionController::UnitCollection().Save();
        ShipStorage::Ships().Save();
    }
}
BENCHMARK(BM_SaveWholeArmy)->Unit(benchmark::kMillisecond);

}  // namespace
