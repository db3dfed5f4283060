// The scenes after the loading scene. The home scene shows the village screen for now; the
// battle scene holds the battle island with the battle flow, the enemy selection its search; the
// village editor is empty until its subsystem fills it.
#include "content/SceneBuilders.h"
#include "content/army/ArmyContent.h"
#include "content/campaign/CampaignContent.h"
#include "content/raid/RaidContent.h"
#include "content/titans/TitanContent.h"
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
    village::UseArmy(villageScreen, army::BuildArmy(village::ExchangeDialogOf(villageScreen)));
    titans::AddToHome(villageScreen.transform());
    SafeArea(canvas);
}

void BuildSelectionEnemyScene(engine::Scene&) { raid::BuildSelectionEnemy(); }

void BuildGameScene(engine::Scene&) {
    ui::EventSystem();
    BuildBattleIsland();
    raid::AddBattleFlow();
    titans::AddToBattle();
}

void BuildVillageEditorScene(engine::Scene&) { ui::EventSystem(); }

}  // namespace content
