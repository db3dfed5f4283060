// The scenes after the loading scene. The home scene is built in content/shell; the battle scene
// holds the battle island; the village editor is empty until its subsystem fills it.
#include "content/SceneBuilders.h"
#include "content/UIBuild.h"
#include "content/campaign/CampaignContent.h"
#include "content/shell/HomeScene.h"

namespace content {

void BuildStartScene(engine::Scene&) { shell::BuildHomeScene(); }

void BuildGameScene(engine::Scene&) {
    ui::EventSystem();
    BuildBattleIsland();
}

void BuildVillageEditorScene(engine::Scene&) { ui::EventSystem(); }

}  // namespace content
