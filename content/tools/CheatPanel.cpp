/*
 * Builds a developer canvas with cheat buttons, scene shortcuts, a log console and a frame rate
 * label, and keeps it alive across scene loads. AddCheatPanel instantiates the canvas from a
 * template whose builder hands the panel, console and label back through local pointers. Those are
 * then wired to GodMode, which sits on the panel and carries out the cheats, and to
 * CheatPanelCaller on the boot root. The wiring relies on the builder having run by the time
 * Instantiate returns.
 */
#include "content/tools/CheatPanel.h"

#include <functional>
#include <string>

#include "content/UIBuild.h"
#include "content/battle/BattleSandbox.h"
#include "content/tools/DebugScenes.h"
#include "content/village/VillageUI.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tools/cheats/CheatPanelCaller.h"
#include "tools/cheats/DebugOverlays.h"
#include "tools/cheats/GodMode.h"

namespace content::tools {
namespace {

namespace vui = content::village::ui;
using engine::Vector2;

constexpr engine::Color Shade{0.1f, 0.08f, 0.12f, 0.9f};
// Four cells and three gaps of 10 take 4 * 255 + 30 = 1050 of the 1060 wide button area, so a row
// holds four. Ten rows would take 10 * 96 + 90 = 1050 in height.
constexpr Vector2 Cell{255.0f, 96.0f};

// Builds a box with two texts over the same area, one for what is typed and one for the hint. The
// grid that holds the box sets its final place and size.
engine::InputField& Field(engine::Transform& parent, const std::string& name, const std::string& hint) {
    engine::GameObject& box = vui::Rect(name, parent, {0.5f, 0.5f}, Cell);
    vui::Image(box, vui::Parchment);
    auto& field = box.AddComponent<engine::InputField>();
    engine::Text& typed = vui::Text(vui::Stretch("Text", box.transform(), {0.05f, 0.0f}, {0.95f, 1.0f}), "", 34);
    // Typed tags such as <b> stay visible as plain characters instead of changing the style.
    typed.SetRichText(false);
    engine::Text& placeholder = vui::Text(vui::Stretch("Placeholder", box.transform(), {0.05f, 0.0f}, {0.95f, 1.0f}), hint, 30);
    // The same ink at 45% opacity, to tell the hint from typed text.
    placeholder.SetColor({vui::Ink.r, vui::Ink.g, vui::Ink.b, 0.45f});
    field.textComponent = &typed;
    field.placeholder = &placeholder;
    field.SetCharacterLimit(64);
    return field;
}

void BuildPanel(engine::GameObject& canvas, engine::GameObject*& panelOut) {
    engine::GameObject& panel = vui::Rect("Panel", canvas.transform(), {0.0f, 1.0f}, {1080.0f, 1080.0f}, {0, 0}, {0.0f, 1.0f});
    vui::Image(panel, Shade);
    // Hung from the panel's top centre and moved down by 10; at 1060 in a 1080 panel this leaves a
    // margin of 10 on every side.
    engine::GameObject& buttons = vui::Rect("Buttons", panel.transform(), {0.5f, 1.0f}, {1060.0f, 1060.0f}, {0, -10}, {0.5f, 1.0f});
    // The grid places children in the order they are created, so the calls below fix the reading
    // order, and it overrides the anchors and sizes given to each button.
    auto& grid = buttons.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = Cell;
    grid.spacing = {10.0f, 10.0f};
    auto& god = panel.AddComponent<GodMode>();
    // The click handlers run long after this function returns, so they hold a checked reference
    // instead of a plain one.
    engine::Ref<GodMode> ref(god);
    const auto add = [&](const char* name, const engine::Color& colour, const std::string& label, std::function<void(GodMode&)> call) {
        engine::Button& button = vui::Button(name, buttons.transform(), {0.5f, 0.5f}, Cell, {}, colour, label, 30);
        // Copies the reference and the call into the listener. The enclosing lambda captures
        // locals by reference and may be used only while BuildPanel runs. A click after GodMode is
        // gone does nothing.
        button.onClick.AddPersistentListener([ref, call] {
            if (GodMode* g = ref.Get()) call(*g);
        });
    };
    // Loads the scene directly by name and so does not depend on GodMode.
    const auto scene = [&](const char* name, const std::string& label, std::string sceneName) {
        engine::Button& button = vui::Button(name, buttons.transform(), {0.5f, 0.5f}, Cell, {}, vui::Sky, label, 30);
        button.onClick.AddPersistentListener([sceneName] { engine::SceneManager::LoadScene(sceneName); });
    };
    add("Logs", vui::Wood, "Logs +1000", [](GodMode& g) { g.AddLogs(1000); });
    add("Treasures", vui::Wood, "Treasures +1000", [](GodMode& g) { g.AddTreasures(1000); });
    add("Coins", vui::Wood, "Coins +1000", [](GodMode& g) { g.AddCoins(1000); });
    add("Boards", vui::Wood, "Boards +1000", [](GodMode& g) { g.AddBoards(1000); });
    add("Gems", vui::Wood, "Gems +100", [](GodMode& g) { g.AddGems(100); });
    add("Xp", vui::Wood, "XP +100", [](GodMode& g) { g.AddXP(100); });
    add("Elo", vui::Wood, "Elo +50", [](GodMode& g) { g.AddElo(50); });
    add("LevelUp", vui::Leaf, "Level +1", [](GodMode& g) { g.AddLevel(1); });
    add("LevelDown", vui::Rust, "Level -1", [](GodMode& g) { g.RemoveLevel(1); });
    add("CampaignForward", vui::Leaf, "Mission +1", [](GodMode& g) { g.ChangeCompletedCampaignIndex(true); });
    add("CampaignBack", vui::Rust, "Mission -1", [](GodMode& g) { g.ChangeCompletedCampaignIndex(false); });
    add("TutorialSkip", vui::Sky, "Skip tutorial", [](GodMode& g) { g.TutorialSkip(); });
    add("ClearData", vui::Rust, "Clear data", [](GodMode& g) { g.ClearData(); });
    add("Home", vui::Sky, "Home", [](GodMode& g) { g.LoadStart(); });
    add("Editor", vui::Sky, "Editor", [](GodMode& g) { g.LoadEditor(); });
    add("Fps", vui::Wood, "FPS", [](GodMode& g) { g.ToggleFpsMonitor(); });
    // Created between two buttons so that it sits just before "Play mission" in the grid. LoadMap
    // takes no argument, so GodMode is given the field itself.
    god._mapIndexInputField = &Field(buttons.transform(), "MapIndex", "mission");
    add("LoadMap", vui::Leaf, "Play mission", [](GodMode& g) { g.LoadMap(); });
    // One name field serves both the save and the load button that follow it.
    god._stateName = &Field(buttons.transform(), "StateName", "state name");
    add("SaveState", vui::Wood, "Save state", [](GodMode& g) { g.SaveState(); });
    add("LoadState", vui::Wood, "Load state", [](GodMode& g) { g.LoadState(); });
    scene("DebugSandbox", "AI sandbox", DebugSandboxSceneName);
    scene("UnitViewer", "Unit viewer", UnitViewerSceneName);
    scene("BattleSandbox", "Battle sandbox", battle::BattleSandboxSceneName);
    panelOut = &panel;
}

}  // namespace

// The template's builder captures the local pointers by reference, so the template must not be
// kept or instantiated after this function returns.
void AddCheatPanel(engine::GameObject& bootRoot) {
    engine::GameObject* panel = nullptr;
    engine::GameObject* logger = nullptr;
    engine::GameObject* fps = nullptr;
    engine::Template canvasTemplate{CheatCanvasName, [&](engine::GameObject& canvas) {
                                        engine::UI::MakeRect(canvas);
                                        canvas.AddComponent<engine::Canvas>().SetSortingOrder(CheatSortingOrder);
                                        // 1920 units high on every screen, so the panel fits a landscape window too.
                                        canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1.0f;
                                        canvas.AddComponent<engine::GraphicRaycaster>();
                                        BuildPanel(canvas, panel);

                                        engine::GameObject& console =
                                            vui::Rect("Logger", canvas.transform(), {0.0f, 0.0f}, {1080.0f, 620.0f}, {0, 0}, {0.0f, 0.0f});
                                        vui::Image(console, Shade, false);
                                        engine::Text& lines = vui::Text(vui::Stretch("Lines", console.transform(), {0.02f, 0.02f}, {0.98f, 0.98f}),
                                                                        "", 22, engine::Color::white());
                                        // Anchored at the bottom left, so the last line of the
                                        // text stays at the console's lower edge.
                                        lines.alignment = engine::TextAnchor::LowerLeft;
                                        // Log messages may hold angle brackets, which must be
                                        // shown and not read as formatting.
                                        lines.SetRichText(false);
                                        console.AddComponent<LogConsole>().text = &lines;
                                        logger = &console;

                                        engine::GameObject& monitor =
                                            vui::Rect("FrameRate", canvas.transform(), {1.0f, 1.0f}, {220.0f, 60.0f}, {-10, -10}, {1.0f, 1.0f});
                                        vui::Image(monitor, Shade, false);
                                        monitor.AddComponent<FrameRateLabel>().text =
                                            &vui::Text(monitor, "", 34, engine::Color(0.6f, 1.0f, 0.6f, 1.0f));
                                        // Hidden at first; the pointer passed to GodMode below is
                                        // what the "FPS" button's toggle has to work with.
                                        monitor.SetActive(false);
                                        fps = &monitor;
                                    }};
    engine::GameObject& canvas = engine::Instantiate(canvasTemplate);
    // The panel's own buttons load other scenes, which would otherwise destroy the canvas.
    engine::DontDestroyOnLoad(canvas);
    // Set here and not in BuildPanel, because the label is created after the panel.
    if (GodMode* god = panel->GetComponent<GodMode>()) god->_fpsMonitor = fps;
    auto& caller = bootRoot.AddComponent<CheatPanelCaller>();
    // A single key forms the whole combination; the finger count is the counterpart for touch
    // screens.
    caller._combination = {engine::KeyCode::F1};
    caller._tapFingersCount = 4;
    caller._panel = panel;
    caller._logger = logger;
}

}  // namespace content::tools
