/*
 * Start fetches the base list and launches a routine that waits, then loads whichever scene the
 * list returns.
 */
#include "campaign/SelectionEnemyScene.h"

#include "campaign/BaseList.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/loading/SceneLoader.h"

void SelectionEnemyScene::Start() {
    baseList = Scriptables::GetScriptable<BaseList>();
    StartRoutine(WaitAndLoad());
}

engine::Routine SelectionEnemyScene::WaitAndLoad() {
    co_await engine::Seconds(static_cast<float>(secondsBeforeLoading));
    // Without a registered list a default-built one picks, so a scene is still requested.
    Quenth::SceneLoader::Instance().LoadScene(baseList ? baseList->GetBaseWithList() : BaseList().GetBaseWithList());
}

void SelectionEnemyScene::CancelSearch() { Quenth::SceneLoader::Instance().LoadScene("StartScene"); }
