/*
 * Leaves the current battle scene, either for a base scene picked through BaseList or for the
 * start scene.
 */
#include "campaign/GoToNextPlayerBase.h"

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"
#include "campaign/BaseList.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/loading/SceneLoader.h"

void GoToNextPlayerBase::NextPlayer() {
    Analytics::Analytic::FireEvent(Analytics::Events::NonParametricEvent("Next village", Analytics::Events::EventType::Battle));
    const auto list = Scriptables::GetScriptable<BaseList>();
    // Without a registered list, a default-constructed one makes the pick, so a scene is still
    // requested.
    Quenth::SceneLoader::Instance().LoadScene(list ? list->GetBaseWithList() : BaseList().GetBaseWithList());
}

void GoToNextPlayerBase::CancelSearch() { Quenth::SceneLoader::Instance().LoadScene("StartScene"); }
