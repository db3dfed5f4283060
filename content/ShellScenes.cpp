// The scenes after the loading scene. The home scene shows its title for now; the battle scene
// holds the battle island; enemy selection and the village editor are empty until their
// subsystems fill them.
#include "content/SceneBuilders.h"
#include "content/army/ArmyContent.h"
#include "content/campaign/CampaignContent.h"
#include "content/UIBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/layout/SafeAreaFitter.h"
#include "foundation/layout/SafeAreaSingletone.h"

namespace content {
namespace {

constexpr engine::Color Lagoon{0.1f, 0.55f, 0.65f, 1.0f};
constexpr engine::Color Sand{0.93f, 0.84f, 0.6f, 1.0f};

// A canvas with a safe-area root for overlays and a titled, coloured panel.
void TitledCanvas(const char* canvasName, const char* title, const engine::Color& colour) {
    ui::EventSystem();
    engine::GameObject& canvas = ui::Canvas(canvasName);
    engine::GameObject& panel = ui::Panel("Panel", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, colour);
    ui::Label("Title", panel.transform(), {0.0f, 0.7f}, {1.0f, 0.85f}, title, 160.0f).SetColor(Sand);
    engine::GameObject& safeArea = engine::UI::CreateUIObject("SafeArea", &canvas.transform());
    engine::UI::Rect(safeArea).StretchToParent();
    safeArea.AddComponent<SafeAreaFitter>();
    safeArea.AddComponent<SafeAreaSingletone>();
}

}  // namespace

void BuildStartScene(engine::Scene&) {
    TitledCanvas("StartCanvas", "Atoll", Lagoon);
    army::BuildArmy();
}

void BuildSelectionEnemyScene(engine::Scene&) { ui::EventSystem(); }

void BuildGameScene(engine::Scene&) {
    ui::EventSystem();
    BuildBattleIsland();
}

void BuildVillageEditorScene(engine::Scene&) { ui::EventSystem(); }

}  // namespace content
