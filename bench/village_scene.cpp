// The village screen with a full village: 36 cells of buildings at their top level, all of
// them upgrading, and 84 walls. Showing every model (the screen opening) should stay under
// 4 ms; a headless frame with it shown, its 36 progress bars and both collect markers under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/SceneBuilders.h"
#include "content/catalogues/Catalogues.h"
#include "content/village/VillageContent.h"
#include "content/village/VillageModels.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "village/CollectResourcesMarkerSpawn.h"
#include "village/ResourcesMarker.h"
#include "village/SpawnProgressBar.h"
#include "village/Village.h"
#include "village/VillageResourceProcessor.h"
#include "village/VillageUpgrades.h"

namespace {

// Length of one frame in seconds, used for both the fake wall clock and the runtime so that they
// advance together.
constexpr float Step = 1.0f / 60.0f;

// The village screen both benchmarks measure, with its own runtime, fake clock and temporary data
// folder. The constructor leaves it shown and settled; after that Frame is the one way time moves
// on. It replaces process-wide state (wall clock, configs, registered assets), so two of these
// must not be alive at once.
class Scene {
public:
    Scene() {
        engine::Debug::SetTerminalOutput(false);
        path_ = std::filesystem::temp_directory_path() / "atoll-bench-village-scene";
        // Files left by a run that ended early would otherwise be there for this one to load.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        // A fixed start and hand-driven time keep upgrade countdowns and conversion independent of
        // the real date and of how fast the benchmark runs.
        clock_ = std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 3 * 3600);
        engine::Clock::SetWall(clock_);
        engine::RuntimeOptions options;
        options.dataDir = path_;
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        runtime_ = std::make_unique<engine::Runtime>(options);
        runtime_->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime_->world().RegisterScene("Home", content::BuildStartScene);
        // Boots into an empty scene first, because the home scene needs the assets registered and
        // the village filled before it is built.
        runtime_->Boot("Empty");
        engine::Screen::SetSize(1080, 1920);
        // Configs and registered assets outlive a single runtime, so whatever an earlier benchmark
        // left is dropped before new ones are made.
        Configs::Reset();
        Scriptables::Forget();
        profile_ = std::make_shared<PlayerData>(content::village::MakeVillageStore());
        processor_ = std::make_shared<VillageResourceProcessor>();
        Scriptables::Register({profile_, processor_, std::make_shared<VillageUpgrades>(),
                               content::village::WithVillageParts(*content::MakeBuildingsInfo()), content::MakeSpriteList(),
                               content::MakeMemberDescription(), content::MakeTemplateContainer(), content::village::MakeVillageUnits(),
                               content::village::MakeVillageProps(), content::village::MakeVillageShips()});
        Fill();
        // The 70 frames that follow cover 70 / 60, about 1.17 seconds, a little over the second
        // that is needed.
        engine::SceneManager::LoadScene("Home");
        // A second for the markers' first round and the bars' first countdown.
        for (int i = 0; i < 70; ++i) Frame();
    }
    // The runtime goes first, while the assets, configs and clock its objects may use are still in
    // place. The folder is removed last, and with an error code, because a destructor must not
    // throw.
    ~Scene() {
        runtime_.reset();
        Scriptables::Forget();
        Configs::Reset();
        engine::Clock::SetWall(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    // The wall clock moves before the runtime steps, so code that reads the time during the frame
    // sees the new time.
    void Frame() {
        clock_->AdvanceSeconds(Step);
        runtime_->Step(Step);
    }
    Village& village() { return *profile_->Village(); }

    // Entries that convert to false add 0, and a missing spawner gives 0, which the benchmark's
    // check then reports.
    int LiveBars() const {
        int n = 0;
        if (auto* spawner = Find<SpawnProgressBar>("ProgressBars"))
            for (const auto& bar : spawner->ProgressBars()) n += static_cast<bool>(bar);
        return n;
    }
    // The marker is tested before its object is touched, since an entry may be empty. A marker
    // that exists but is switched off does not count.
    int ShownMarkers() const {
        int n = 0;
        if (auto* spawner = Find<CollectResourcesMarkerSpawn>("Markers"))
            for (const auto& marker : spawner->Markers()) n += marker && marker->gameObject().activeSelf();
        return n;
    }

private:
    // Null when no object has the name and also when the object lacks the component; callers test
    // just once.
    template <class T>
    static T* Find(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Each building kind at its top level on every cell, upgrading; every wall slot at its top.
    void Fill() {
        Village::MemberList members;
        const BuildingType kinds[] = {BuildingType::TownHall, BuildingType::Treasury, BuildingType::Workshop,
                                      BuildingType::Shipyard, BuildingType::Barracks, BuildingType::Temple};
        std::size_t i = 0;
        for (const auto& cell : Village::SpiralMembersPlaces()) {
            // The kinds repeat in order, so 36 cells get six buildings of each kind.
            auto building = Building::CreateBuilding(0, kinds[i++ % 6]);
            building->SetLevel(building->MaxLevel());
            building->SetPosition(cell);
            // Gives each of the 36 buildings an upgrade under way, and so a progress bar. The
            // walls below skip this call, which is why the frame benchmark expects 36 bars and not
            // 120.
            building->SetupUpgradeTime();
            members.push_back(building);
        }
        for (const auto& slot : Village::SpiralWallsPlaces()) {
            auto wall = Building::CreateBuilding(0, BuildingType::Wall);
            wall->SetLevel(wall->MaxLevel());
            wall->SetPosition(slot);
            members.push_back(wall);
        }
        // Has to come before the loops below, which read the buildings back from the village.
        village().SetMembers(members);
        // Money waiting for both markers, although their buildings are upgrading (set-up only).
        profile_->Treasures().SetValue(100000);
        profile_->Logs().SetValue(100000);
        for (const auto& building : village().BuildingsData())
            if (building->BuildingType() == BuildingType::Treasury || building->BuildingType() == BuildingType::Workshop)
                processor_->StartResourceProcess(*building);
        // A minute passes between the start and the round, so the round has time to convert.
        // Running the round before the clock moves, or after the processes stop, would leave the
        // markers nothing to show.
        clock_->AdvanceSeconds(60.0);
        processor_->RunRound();
        // Upgrading buildings convert nothing: the counts stay, and no round writes a record.
        for (const auto& building : village().BuildingsData())
            if (building->BuildingType() == BuildingType::Treasury || building->BuildingType() == BuildingType::Workshop)
                processor_->StopResourceProcess(*building);
    }

    std::filesystem::path path_;
    // Shared with engine::Clock, and kept here so that Frame and Fill can advance it.
    std::shared_ptr<engine::FakeWallClock> clock_;
    // Held by pointer so that it can be made after the clock is set and destroyed before the rest
    // is torn down.
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<PlayerData> profile_;
    std::shared_ptr<VillageResourceProcessor> processor_;
};

// Times just the switch to visible. Hiding and the frame after it run with the timer paused;
// without that frame the old models would still exist when the new ones are made.
void BM_ShowFullVillage(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.village().SetVisible(false);
        scene.Frame();  // the hidden models go at the frame's end
        state.ResumeTiming();
        scene.village().SetVisible(true);
    }
    // 36 buildings and 84 walls make 120; a smaller village would give a time that looks good but
    // means nothing.
    if (scene.village().VillageMembers().size() != 120) state.SkipWithError("the village is not full");
}
BENCHMARK(BM_ShowFullVillage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VillageFrameWithBarsAndMarkers(benchmark::State& state) {
    Scene scene;
    // Both checks run before the loop, so a scene that lacks bars or markers is reported as an
    // error and not timed.
    if (scene.LiveBars() != 36) state.SkipWithError("not 36 progress bars");
    if (scene.ShownMarkers() != 2) state.SkipWithError("not both markers");
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_VillageFrameWithBarsAndMarkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
