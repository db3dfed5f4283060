// The scenes after the loading scene. The home scene is built in content/shell; the battle and
// village editor scenes are empty until their subsystems fill them.
#include "content/SceneBuilders.h"
#include "content/UIBuild.h"
#include "content/shell/HomeScene.h"

namespace content {

void BuildStartScene(engine::Scene&) { shell::BuildHomeScene(); }

void BuildGameScene(engine::Scene&) { ui::EventSystem(); }

void BuildVillageEditorScene(engine::Scene&) { ui::EventSystem(); }

}  // namespace content
