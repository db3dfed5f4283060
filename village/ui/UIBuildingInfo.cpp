/*
 * Shows a panel about either a standing building or a bare building type. Both UpdateInfoInMenu
 * overloads open the panel, look up a config record and give it to Fill and to the statistic rows.
 * For a building that is upgrading, the panel also subscribes to the upgrade event and redraws
 * itself through UpdateInfo when that building is reported. The subscription ends when the panel
 * is disabled.
 */
#include "village/ui/UIBuildingInfo.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/MemberDescription.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/layout/ImageRatio.h"
#include "village/Building.h"
#include "village/VillageUpgrades.h"
#include "village/ui/UIBuildingParameters.h"
#include "village/ui/UIVillageManager.h"

namespace UI::UIVillage {

void UIBuildingInfo::Open() {
    if (UIVillageManager::InstanceExists()) {
        _uiVillageManager = &UIVillageManager::Instance();
        _uiVillageManager->ActivateMenu(&gameObject());
    } else {
        gameObject().SetActive(true);
    }
}

void UIBuildingInfo::UpdateInfoInMenu(std::shared_ptr<Building> building) {
    if (!building) {
        gameObject().SetActive(false);
        return;
    }
    _requiredToShowMenu = true;
    Open();
    _building = std::move(building);
    // The old subscription goes before a new one is made, because the single token can remember
    // only one; without this a redraw would leave a listener that can no longer be removed.
    StopListening();
    if (_building->Upgrading() && Scriptables::Has<VillageUpgrades>())
        upgradedToken_ = Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Add(
            *this, [this](const std::shared_ptr<UpgradeableBuilding>& member) { UpdateInfo(member); });
    // The level is negative while a building is under construction; the clamp turns -1 into 0 so
    // that a real record is looked up.
    const BuildingConfig& config = BuildingTypeExtensions::GetConfig(_building->BuildingType(), std::max(_building->Level(), 0));
    Fill(config);
    if (_buildingParameters) _buildingParameters->SetActiveParameters(*_building, UIBuildingParameters::MenuType::Info);
}

void UIBuildingInfo::UpdateInfoInMenu(BuildingType buildingType, bool requiredToShowMenu) {
    _requiredToShowMenu = requiredToShowMenu;
    Open();
    Fill(BuildingTypeExtensions::GetConfig(buildingType, 0));
    if (_buildingParameters) _buildingParameters->SetActiveParameters(buildingType, 0, UIBuildingParameters::MenuType::Info);
}

void UIBuildingInfo::Fill(const BuildingConfig& config) {
    // Levels count from 0 inside and from 1 on screen: level 0 reads "(Lvl.1)".
    if (_memberNameText) _memberNameText->SetText(config.name + " (Lvl." + std::to_string(config.level + 1) + ")");
    if (_description && Scriptables::Has<DataAssets::MemberDescription>())
        _description->SetText(Scriptables::GetScriptable<DataAssets::MemberDescription>()->GetDescription(config.buildingType));
    if (_memberImage && Scriptables::Has<SpriteList>())
        Utility::ImageRatio::SetImageWithRatio(
            *_memberImage, Drawable(Scriptables::GetScriptable<SpriteList>()->FindBuildingSprite(config.buildingType, config.level)));
}

void UIBuildingInfo::UpdateInfo(const std::shared_ptr<UpgradeableBuilding>& member) {
    // The event reports whichever member was upgraded, so the pointer is compared with the shown
    // building and others are ignored.
    if (_building && member.get() == static_cast<UpgradeableBuilding*>(_building.get())) UpdateInfoInMenu(_building);
}

void UIBuildingInfo::CloseBuildingInfo() {
    UIVillageManager* menus = _uiVillageManager.Get();
    // The manager remembered by Open comes first; the singleton serves when that reference is
    // empty.
    if (!menus && UIVillageManager::InstanceExists()) menus = &UIVillageManager::Instance();
    if (!menus) {
        gameObject().SetActive(false);
        return;
    }
    if (_requiredToShowMenu) menus->ShowSelectedMemberMenu();
    else menus->CloseMenu();
}

void UIBuildingInfo::OnDisable() { StopListening(); }

void UIBuildingInfo::StopListening() {
    if (upgradedToken_ && Scriptables::Has<VillageUpgrades>())
        Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Remove(upgradedToken_);
    // Zero means "not subscribed", which makes a repeated call harmless, such as OnDisable after
    // an earlier StopListening.
    upgradedToken_ = 0;
}

}  // namespace UI::UIVillage
