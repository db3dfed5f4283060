// The scenes after the loading scene. The home scene shows the village screen for now; the
// battle scene holds the battle island; enemy selection and the village editor are empty until
// their subsystems fill them.
#include "content/SceneBuilders.h"
#include "content/army/ArmyContent.h"
#include "content/campaign/CampaignContent.h"
#include "content/UIBuild.h"
#include "content/village/VillageScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UI.h"
#include "foundation/layout/SafeAreaFitter.h"
#include "foundation/layout/SafeAreaSingletone.h"

namespace content {
namespace {

// The root under which code places overlays, kept inside the screen's safe area.
void SafeArea(engine::GameObject& canvas) {
    engine::GameObject& safeArea = engine::UI::CreateUIObject("SafeArea", &canvas.transform());
    engine::UI::Rect(safeArea).StretchToParent();
    safeArea.AddComponent<SafeAreaFitter>();
    safeArea.AddComponent<SafeAreaSingletone>();
}

}  // namespace

void BuildStartScene(engine::Scene&) {
    ui::EventSystem();
    engine::GameObject& canvas = ui::Canvas("StartCanvas");
    engine::GameObject& villageScreen = village::BuildVillageScreen(canvas.transform());
    village::UseArmy(villageScreen, army::BuildArmy(canvas.transform(), village::ExchangeDialogOf(villageScreen)));
    SafeArea(canvas);
}

void BuildSelectionEnemyScene(engine::Scene&) { ui::EventSystem(); }

void BuildGameScene(engine::Scene&) {
    ui::EventSystem();
    BuildBattleIsland();
}

void BuildVillageEditorScene(engine::Scene&) { ui::EventSystem(); }

}  // namespace content
