// The card screen's army tab with a full army: 20 unit types with cards, 60 barracks squads
// and five ships of six filled slots. Refilling the card list and the barracks list (portraits
// cached) plus a shelves refresh of the 30 unchanged squads should stay under 2 ms; a headless
// frame of the army tab while a card is dragged under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "army/ArmyStores.h"
#include "army/CardCollectionController.h"
#include "army/ShipInfo.h"
#include "army/ShipStorage.h"
#include "army/SquadCardDraggable.h"
#include "army/UnitCollectionController.h"
#include "content/SceneBuilders.h"
#include "content/army/ArmyContent.h"
#include "content/catalogues/Catalogues.h"
#include "content/village/VillageContent.h"
#include "content/village/VillageModels.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "village/VillageResourceProcessor.h"
#include "village/VillageUpgrades.h"

namespace {

constexpr float Step = 1.0f / 60.0f;

// Builds the whole game up to the open army tab and tears it down again. Both benchmarks create
// one before their timed loop, so none of this setup is measured.
class ArmyTab {
public:
    ArmyTab() {
        engine::Debug::SetTerminalOutput(false);
        path_ = std::filesystem::temp_directory_path() / "atoll-bench-army-screens";
        // Clears what an interrupted run may have left, so each run starts from an empty data
        // folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        // A fixed start time that moves only through Frames, so results don't depend on when the
        // benchmark runs.
        clock_ = std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 3 * 3600);
        engine::Clock::SetWall(clock_);
        engine::RuntimeOptions options;
        options.dataDir = path_;
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        runtime_ = std::make_unique<engine::Runtime>(options);
        runtime_->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime_->world().RegisterScene("Home", content::BuildStartScene);
        // Boots into a scene that builds nothing, because the assets, stores and army below must
        // exist before Home's objects look for them.
        runtime_->Boot("Empty");
        engine::Screen::SetSize(1080, 1920);
        engine::Input::SetPixelDragThreshold(10);
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register({std::make_shared<PlayerData>(content::village::MakeVillageStore()),
                               std::make_shared<VillageResourceProcessor>(), std::make_shared<VillageUpgrades>(),
                               content::village::WithVillageParts(*content::MakeBuildingsInfo()), content::MakeSpriteList(),
                               content::MakeRarityToColor(), content::MakeMemberDescription(), content::MakeTemplateContainer(),
                               content::village::MakeVillageUnits(), content::village::MakeVillageProps(),
                               content::village::MakeVillageShips()});
        // Must come before Fill, which writes into these stores.
        ArmyStores::Create();
        Fill();
        engine::SceneManager::LoadScene("Home");
        Frames(2);
        Tap(content::army::CardsButtonPath);
        Tap(std::string(content::army::CardScreenPath) + "/Tabs/ArmyTab");
        // Half a second of game time at 60 steps a second, so the tab's opening is over before
        // anything is looked up or timed.
        Frames(30);
        list = Find<CardCollectionController>("Ships/CardList");
        barracks = Find<UnitCollectionController>("Ships/Barracks");
        shelves = Find<ShipInfo>("Ships/ShelvesFrame/TextureView");
    }
    ~ArmyTab() {
        // The runtime goes first, while the assets, configs and clock its objects may still use
        // are in place.
        runtime_.reset();
        Scriptables::Forget();
        Configs::Reset();
        engine::Clock::SetWall(nullptr);
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Wall clock and game time advance by the same step, so they can't drift apart.
            clock_->AdvanceSeconds(Step);
            runtime_->Step(Step);
        }
    }

    // Owned by the scene, not by this class. Each is null when its object or component wasn't
    // found, so the benchmarks check before use.
    CardCollectionController* list = nullptr;
    UnitCollectionController* barracks = nullptr;
    ShipInfo* shelves = nullptr;

private:
    static void Fill() {
        auto& cards = CardCollectionController::UnitsCards()->Value();
        cards.clear();
        int types = 0;
        for (UnitType type : EnumValues<UnitType>()) {
            // Once 20 types have cards, the remaining types are passed over.
            if (type == UnitType::FireTitan || types == 20) continue;
            cards[type] = 5;
            ++types;
        }
        auto& squads = UnitCollectionController::UnitCollection().Value();
        squads.clear();
        // All squads share the first type that has cards, and levels run 0 to 9 over and over:
        // squad 37 gets level 7, and each level occurs six times.
        for (int i = 0; i < 60; ++i) squads.push_back({cards.begin()->first, i % 10});
        auto& ships = ShipStorage::Ships().Value();
        ships.clear();
        for (int s = 0; s < 5; ++s) {
            auto ship = ShipStorage::NewShip();
            // Levels shift by one from ship to ship: ship 0 holds levels 0 to 5, ship 4 holds 4 to
            // 9.
            for (int k = 0; k < 6; ++k) ship->SetUnit(UnitAndLevel{UnitType::Pirate, (s + k) % 10}, k);
            ships.push_back(ship);
        }
    }
    // Runs three frames after the tap so that the screen can react before the next step relies on
    // it.
    void Tap(const std::string& path) {
        engine::UIScript::Tap(path);
        Frames(3);
    }
    template <class T>
    static T* Find(const std::string& rest) {
        engine::GameObject* go = engine::UIScript::Find(std::string(content::army::CardScreenPath) + "/" + rest);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::filesystem::path path_;
    std::shared_ptr<engine::FakeWallClock> clock_;
    std::unique_ptr<engine::Runtime> runtime_;
};

void BM_RefillListsAndShelves(benchmark::State& state) {
    ArmyTab tab;
    if (!tab.list || !tab.barracks || !tab.shelves) {
        state.SkipWithError("no army tab");
        return;
    }
    // One iteration is a full refill: each list is updated and then sorted, and the shelves are
    // refreshed last.
    for (auto _ : state) {
        tab.list->UpdateStoreCards();
        tab.list->SortCards();
        tab.barracks->UpdateStoreCards();
        tab.barracks->SortCards();
        tab.shelves->UpdateShips();
    }
    // Reported so that a fast time caused by empty or short lists shows up in the results.
    state.counters["cards"] = static_cast<double>(tab.list->cards.size());
    state.counters["squads"] = static_cast<double>(tab.barracks->SquadCards().size());
}
BENCHMARK(BM_RefillListsAndShelves)->Unit(benchmark::kMicrosecond);

void BM_ArmyTabFrameDuringADrag(benchmark::State& state) {
    ArmyTab tab;
    if (!tab.list || tab.list->cards.empty()) {
        state.SkipWithError("no card to drag");
        return;
    }
    // Taken once, before the touch begins. Later positions are offsets from this point, so they
    // don't depend on where the dragged card has moved.
    const engine::Vector2 from = engine::UIScript::ScreenCentre(tab.list->cards.front()->gameObject());
    engine::InputFeed::TouchBegin(0, from);
    tab.Frames(1);
    // A move of 60 pixels is well past the drag threshold of 10 set at startup, so the drag can
    // begin before timing starts.
    engine::InputFeed::TouchMove(0, from + engine::Vector2(0.0f, 60.0f));
    tab.Frames(1);
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        // The finger circles with a radius of 40 pixels around a point 200 from the start, turning
        // 0.1 radian per iteration, about 63 iterations a round. It never rests, so each timed
        // frame has a real move to handle.
        engine::InputFeed::TouchMove(0, from + engine::Vector2(40.0f * std::sin(t * 0.1f), 200.0f + 40.0f * std::cos(t * 0.1f)));
        tab.Frames(1);
    }
    // 1 when a card is still held after the last frame; 0 means the drag was lost and the timing
    // doesn't describe one.
    state.counters["held"] = tab.list->HeldCard() ? 1.0 : 0.0;
}
BENCHMARK(BM_ArmyTabFrameDuringADrag)->Unit(benchmark::kMicrosecond);

}  // namespace
