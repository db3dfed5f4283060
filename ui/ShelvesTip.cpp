/*
 * Hides itself on enabling until the tutorial is completed, and on a tap drives the strip, the
 * village and its menus through interfaces. Each target is cast separately, so one that is missing
 * does not stop the others.
 */
#include "ui/ShelvesTip.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/tutorial/TutorialExecutor.h"

namespace {

bool TutorialCompleted() {
    // Asking the executor's instance would create one in a scene that has none.
    if (TutorialExecutor::InstanceExists()) return TutorialExecutor::Instance().IsTutorialCompleted();
    // A key that was never stored reads as 0, which means not completed.
    return engine::PlayerPrefs::GetInt(TutorialExecutor::CompleteTutorialKey, 0) == 1;
}

}  // namespace

void ShelvesTip::OnEnable() {
    if (TutorialCompleted()) {
        ClickableTip::OnEnable();
        return;
    }
    gameObject().SetActive(false);
}

void ShelvesTip::OnClick() {
    if (auto* strip = dynamic_cast<IScreenStrip*>(_screensScroll.Get())) strip->MoveToScreen(VillageScreenIndex, true);
    if (auto* village = dynamic_cast<IBuildingSelection*>(_villageController.Get())) village->SelectBuilding(BuildingType::Shipyard);
    if (auto* menus = dynamic_cast<IBuildingUpgradeMenu*>(_villageManager.Get())) menus->SetActiveBuildingUpgrade();
}
