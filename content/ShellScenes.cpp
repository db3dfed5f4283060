// The scenes after the loading scene. The home scene is built in content/shell; the battle scene
// holds the battle island with the battle flow, the enemy selection its search; the village
// editor exists in developer builds only (elsewhere its builder sends the player home).
#include "content/SceneBuilders.h"
#include "content/UIBuild.h"
#include "content/campaign/CampaignContent.h"
#include "content/raid/RaidContent.h"
#include "content/shell/HomeScene.h"
#include "content/titans/TitanContent.h"
#include "engine/scene/World.h"
#ifdef ATOLL_DEVELOPER
#include "content/tools/EditorScene.h"
#endif

namespace content {

void BuildStartScene(engine::Scene&) { shell::BuildHomeScene(); }

void BuildSelectionEnemyScene(engine::Scene&) { raid::BuildSelectionEnemy(); }

void BuildGameScene(engine::Scene&) {
    ui::EventSystem();
    BuildBattleIsland();
    raid::AddBattleFlow();
    titans::AddToBattle();
}

void BuildVillageEditorScene(engine::Scene&) {
#ifdef ATOLL_DEVELOPER
    tools::BuildVillageEditor();
#else
    engine::SceneManager::LoadScene(StartSceneName);
#endif
}

}  // namespace content
