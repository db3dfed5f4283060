// The tutorial's costs. Reading every shipped lesson plus a generated 500-step one should take
// under 5 ms; an idle executor frame with 20 pending lessons whose start conditions fail (one of
// them walking a 36-member village) under 20 µs; a frame of a shown highlight (its id looked up
// among 60 markers, the hole and the proxy placed again) under 10 µs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/tutorial/TutorialCanvas.h"
#include "content/village/VillageContent.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/TutorialScenario.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/InputHandler.h"
#include "village/Building.h"
#include "village/Village.h"

namespace {

using Tutorial::Scenario::ScenarioReader;

// The frame steps, reached as the engine calls them.
struct ExecutorStep : TutorialExecutor {
    // Naming the member through the derived struct is what lets a protected method be reached. The
    // pointer still belongs to the base class, so it can be called on a plain executor, and no
    // ExecutorStep is ever created.
    static void Run(TutorialExecutor& e) { (e.*(&ExecutorStep::Update))(); }
};
struct HighlightStep : UI::Highlights::Highlighter {
    static void Run(UI::Highlights::Highlighter& h) { (h.*(&HighlightStep::LateUpdate))(); }
};
struct ProxyStep : UI::Highlights::InputHandler {
    static void Run(UI::Highlights::InputHandler& p) { (p.*(&ProxyStep::LateUpdate))(); }
};

// Builds the lesson as JSON text by cycling through five kinds of step, so 500 steps hold 100 of
// each. The If and Repeat kinds contain further steps, so the reader handles more than 500 in
// total.
std::string GeneratedLesson(int steps) {
    std::string text = R"({"Id": "Generated", "StartCondition": {"CurrentScene": {"SceneName": "StartScene"}}, "Steps": [)";
    for (int i = 0; i < steps; ++i) {
        // The comma goes before each step but the first, which avoids a trailing one that JSON
        // does not allow.
        if (i) text += ",";
        switch (i % 5) {
            case 0: text += R"({"ShowDialog": {"Placement": "TopCenter", "Text": "tutorial.line", "WaitClick": true}, "Wait": {"Seconds": 0.5}})"; break;
            case 1: text += R"({"ShowHighlight": {"ElementId": "bottombar.2", "Mode": "Box", "WaitClick": true, "Arrow": "BottomRight",
                                "OffsetSize": {"x": 0.1, "y": 0.2}}})"; break;
            case 2: text += R"({"If": {"IfCondition": {"BuildingCountAndLevel": {"BuildingType": "Barracks", "Level": 1}},
                                "Steps": [{"EnsureCurrency": {"ResourceType": "Boards", "RequiredResourceCount": 300}}],
                                "ElseSteps": [{"SendDebugLog": {"LogText": "no barracks"}}]}})"; break;
            case 3: text += R"({"BlockUIButtons": {"ElementsId": ["bottombar.0", "bottombar.1", "bottombar.3"], "IsBlock": true, "IsGray": true}})"; break;
            default: text += R"({"Repeat": {"Repeats": 2, "TODO": [{"AnimatedTH": {"ElementId": "townhall"}}, {"HideHighlight": {}}]}})"; break;
        }
    }
    return text + "]}";
}

void BM_ParseScenarios(benchmark::State& state) {
    engine::Debug::SetTerminalOutput(false);
    std::vector<std::string> texts;
    const std::filesystem::path shipped = std::filesystem::path(ATOLL_SOURCE_DIR) / "data" / "Tutorial" / "Scenaries";
    // The root has to be set before the lessons are loaded by their relative path.
    engine::Resources::SetRoot(std::filesystem::path(ATOLL_SOURCE_DIR) / "data");
    for (const auto& asset : engine::Resources::LoadAllText("Tutorial/Scenaries")) texts.push_back(asset.text);
    texts.push_back(GeneratedLesson(500));
    ScenarioReader::Options options;
    // No runtime is booted here, so the reader's question about scene names is answered from a
    // fixed pair, which includes the StartScene of the generated lesson.
    options.sceneExists = [](const std::string& name) { return name == "StartScene" || name == "Game"; };
    for (auto _ : state) {
        int read = 0;
        // The comparison adds 1 for each lesson that yields a scenario and 0 for a refused one.
        for (const auto& text : texts) read += ScenarioReader::Read(text, options).scenario != nullptr;
        // A refused lesson may cost less to read, so the result counts only if every text was
        // accepted.
        if (read != static_cast<int>(texts.size())) state.SkipWithError("a lesson was refused");
        benchmark::DoNotOptimize(read);
    }
    state.counters["files"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_ParseScenarios)->Unit(benchmark::kMillisecond);

// A runtime over a temporary data folder with a profile whose village has 36 members.
struct Game {
    Game() {
        engine::Debug::SetTerminalOutput(false);
        folder = std::filesystem::temp_directory_path() / "atoll-bench-tutorial";
        std::filesystem::remove_all(folder);
        engine::RuntimeOptions options;
        options.dataDir = folder / "data";
        options.resourcesDir = folder / "resources";
        // The scenario folder is left empty, so no shipped lessons join those a benchmark adds.
        // This call also creates the resources folder that the copy below needs as a parent.
        std::filesystem::create_directories(folder / "resources" / "Tutorial" / "Scenaries");
        // Without the recursive option this copies the files directly inside Configs, not those in
        // its subfolders.
        std::filesystem::copy(std::filesystem::path(ATOLL_SOURCE_DIR) / "data" / "Configs", folder / "resources" / "Configs");
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("StartScene", [](engine::Scene&) {});
        runtime->Boot("StartScene");
        engine::Screen::SetSize(1080, 1920);
        Configs::Reset();
        profile = std::make_shared<PlayerData>(content::village::MakeVillageStore());
        Scriptables::Register({profile});
        Village::MemberList members;
        const auto& cells = Village::SpiralMembersPlaces();
        for (int i = 0; i < 36; ++i) {
            // Gives 18 workshops and 18 treasuries. There is no temple, and the idle benchmark
            // depends on that, so adding one here could start its last lesson.
            auto building = Building::CreateBuilding(1, i % 2 ? BuildingType::Treasury : BuildingType::Workshop);
            // Each building takes the next cell of the spiral list, which must hold at least 36.
            building->SetPosition(cells[static_cast<std::size_t>(i)]);
            members.push_back(building);
        }
        profile->Village()->SetMembers(members);
        engine::GameObject& boot = engine::GameObject::Create("BootScripts");
        executor = &boot.AddComponent<TutorialExecutor>();
        content::tutorial::BuildTutorialCanvas(*executor);
        runtime->Step(1.0f / 60.0f);
    }
    // The registry lets go of the profile first, then this object does, then the runtime ends with
    // its scene, and the folder goes last, once nothing created here is using it.
    ~Game() {
        Scriptables::Forget();
        profile.reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<PlayerData> profile;
    // Not owned: the component belongs to a game object in the runtime's world, so the pointer is
    // good only while the runtime lives.
    TutorialExecutor* executor = nullptr;
};

void BM_TutorialIdleFrame(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 20; ++i) {
        // The first 19 lessons wait for the Game scene while StartScene is active, so they fail on
        // a scene name. The last asks for a temple, which takes a look through the village's
        // members, and fails because there is none.
        const std::string start = i == 19 ? R"({"BuildingCountAndLevel": {"BuildingType": "Temple"}})"
                                          : R"({"CurrentScene": {"SceneName": "Game"}})";
        auto lesson = ScenarioReader::Read(R"({"Id": "L)" + std::to_string(i) + R"(", "StartCondition": )" + start +
                                           R"(, "Steps": [{"Wait": {"Seconds": 1}}]})")
                          .scenario;
        game.executor->ForceInsertScenario(lesson);
    }
    // One untimed update runs first; if it had started a lesson, the loop would be measuring a
    // running lesson instead of an idle frame.
    ExecutorStep::Run(*game.executor);
    if (game.executor->CurrentScenario()) state.SkipWithError("a lesson started");
    for (auto _ : state) ExecutorStep::Run(*game.executor);
    // Read after the loop, so it shows how many lessons are still waiting then.
    state.counters["pending"] = static_cast<double>(game.executor->PendingCount());
    state.counters["members"] = static_cast<double>(game.profile->Village()->VillageMembers().size());
}
BENCHMARK(BM_TutorialIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_HighlightFrame(benchmark::State& state) {
    Game game;
    engine::Transform& canvas = engine::UI::CreateCanvas("Scene").transform();
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& card = engine::UI::CreateUIObject("Card" + std::to_string(i), &canvas);
        auto& rect = engine::UI::Rect(card);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({120, 160});
        // Eight cards to a row: card 59 is in column 3 of row 7, at x = 100 + 390 = 490 and y =
        // 300 + 1190 = 1490, inside the 1080 by 1920 screen.
        rect.SetAnchoredPosition({100.0f + static_cast<float>(i % 8) * 130.0f, 300.0f + static_cast<float>(i / 8) * 170.0f});
        card.AddComponent<engine::Image>();
        // The id is set before the marker is added, so it is there whenever the marker first looks
        // for it.
        card.AddComponent<UI::Highlights::StaticIdFiller>()._id = "cards.card." + std::to_string(i);
        card.AddComponent<UI::Highlights::IdMarker>();
    }
    auto& highlighter = UI::Highlights::Highlighter::Instance();
    // The target is the last of the 60 cards created.
    highlighter.Highlight("cards.card.59", UI::Highlights::HighlightMode::Box, false, false, true, false,
                          UI::Highlights::ArrowDirection::TopLeft, false, false, false, {}, {});
    auto& proxy = *highlighter._clickHandler;
    // A full frame runs before timing, so the loop measures a highlight already on show.
    game.runtime->Step(1.0f / 60.0f);
    for (auto _ : state) {
        // Calls the two late updates directly, the highlighter first and then its own click
        // handler, which leaves the rest of the engine's frame out of the figure.
        HighlightStep::Run(highlighter);
        ProxyStep::Run(proxy);
    }
    // Without a target the loop would have timed frames that place nothing, so the result is
    // marked as an error.
    if (!highlighter.CurrentTarget()) state.SkipWithError("nothing highlighted");
}
BENCHMARK(BM_HighlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
