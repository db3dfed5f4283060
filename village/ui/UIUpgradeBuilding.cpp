/*
 * Shows what the next level of one building costs and needs, and starts that upgrade.
 * UpdateInfoInMenu has to come first: it stores the building, subscribes to member upgrades and
 * draws the panel, which also sets the _upgradeCost that a later click uses. A click leads to
 * StartUpgrade either directly or through the callback of the exchange menu. StartUpgrade tests
 * the building and the balance again, because both can change while the panel is open.
 */
#include "village/ui/UIUpgradeBuilding.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "foundation/assets/MemberDescription.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/layout/ComponentExtensions.h"
#include "foundation/layout/ImageRatio.h"
#include "foundation/profile/PlayerData.h"
#include "village/Building.h"
#include "village/VillageUpgrades.h"
#include "village/ui/UIBuildingParameters.h"
#include "village/ui/UIBuildingRequirements.h"
#include "village/ui/UIVillageManager.h"

namespace UI::UIVillage {

std::shared_ptr<::PlayerData> UIUpgradeBuilding::PlayerData() const { return ::PlayerData::Registered(); }

void UIUpgradeBuilding::UpdateInfoInMenu(std::shared_ptr<Building> building) {
    // Dropped before the null test, so that a hidden panel holds no building and later clicks and
    // upgrade events do nothing.
    _building.reset();
    if (!building) {
        gameObject().SetActive(false);
        return;
    }
    _building = std::move(building);
    if (UIVillageManager::InstanceExists()) UIVillageManager::Instance().ActivateMenu(&gameObject());
    else gameObject().SetActive(true);
    // A token of 0 means not subscribed. The test keeps a second call on an open panel from adding
    // a second handler, and OnDisable resets the token so that the next opening subscribes again.
    if (!upgradedToken_ && Scriptables::Has<VillageUpgrades>())
        upgradedToken_ = Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Add(
            *this, [this](const std::shared_ptr<UpgradeableBuilding>& member) { UpdateRequired(member); });
    Refresh();
}

void UIUpgradeBuilding::Refresh() {
    const BuildingConfig& current = BuildingTypeExtensions::GetConfig(_building->BuildingType(), _building->Level());
    const BuildingConfig& next = BuildingTypeExtensions::GetConfig(_building->BuildingType(), _building->Level() + 1);
    if (_buildingImage && Scriptables::Has<SpriteList>())
        Utility::ImageRatio::SetImageWithRatio(
            *_buildingImage, Drawable(Scriptables::GetScriptable<SpriteList>()->FindBuildingSprite(current.buildingType, current.level)));
    _upgradeCost = next.upgradeCost;
    if (_upgradePriceText) _upgradePriceText->SetText(std::to_string(_upgradeCost));
    if (_buildingParameters) _buildingParameters->SetActiveParameters(*_building, UIBuildingParameters::MenuType::Upgrade);
    UpdatePossibilityUpgrade(*_building);
    if (_buildingDescription && Scriptables::Has<DataAssets::MemberDescription>())
        _buildingDescription->SetText(Scriptables::GetScriptable<DataAssets::MemberDescription>()->GetDescription(current.buildingType));
    // The title carries the level to come, counted from 1: a next configuration with index 3 reads
    // "Lvl.4". The picture above still shows the current level.
    if (_buildingName) _buildingName->SetText(fmt::format("{0} (Lvl.{1})", current.name, next.level + 1));
}

void UIUpgradeBuilding::UpdatePossibilityUpgrade(const Building& building) {
    bool possible = true;
    // The requirement list and the description take turns: unmet requirements show the list, hide
    // the text and lock the button. With no requirements component assigned the upgrade counts as
    // possible.
    if (_requirementsBuilding) {
        _requirementsBuilding->FindOutRequirements(building);
        possible = _requirementsBuilding->RequirementsBuildings().empty();
        _requirementsBuilding->gameObject().SetActive(!possible);
    }
    if (_buildingDescription) _buildingDescription->gameObject().SetActive(possible);
    if (_upgradeButton) {
        _upgradeButton->SetInteractable(possible);
        const auto material = possible ? nullptr : _grayscaleMat;
        ComponentExtensions::SetActionsInChildren<engine::Image>(*_upgradeButton,
                                                                 [&material](engine::Image& image) { image.material = material; });
    }
}

// Which member was upgraded does not matter: it may be one the shown building was waiting for, so
// the whole check runs again.
void UIUpgradeBuilding::UpdateRequired(const std::shared_ptr<UpgradeableBuilding>&) {
    if (_building) UpdatePossibilityUpgrade(*_building);
}

void UIUpgradeBuilding::OnUpgradeButtonClick() {
    auto profile = PlayerData();
    if (!_building || !profile) return;
    const int boards = profile->Boards().Value();
    const bool requirements = _requirementsBuilding && !_requirementsBuilding->RequirementsBuildings().empty();
    // Enough Boards settle the click here, with a start or, if requirements are open, with
    // nothing. With 300 Boards against a cost of 500 the code goes on and offers the missing 200.
    if (boards >= _upgradeCost) {
        if (!requirements) StartUpgrade();
        return;
    }
    if (!UIVillageManager::InstanceExists()) return;
    if (IExchangeResource* exchange = UIVillageManager::Instance().UIExchangeResource()) {
        // The callback runs later, when the panel may be gone, so it holds a Ref that it can test
        // and not a bare this.
        engine::Ref<UIUpgradeBuilding> self(*this);
        exchange->SetDescription(ResourceType::Boards, _upgradeCost - boards, [self] {
            if (self) self->StartUpgrade();
        }, std::nullopt);
    }
}

void UIUpgradeBuilding::StartUpgrade() {
    auto profile = PlayerData();
    if (!_building || !profile || !Scriptables::Has<VillageUpgrades>()) return;
    auto upgrades = Scriptables::GetScriptable<VillageUpgrades>();
    // The state may have moved on since the panel was drawn (a finished timer, an exchange).
    if (_building->Upgrading() || !upgrades->InVillage(_building.get()) || profile->Boards().Value() < _upgradeCost) return;
    // Local copies, because the calls below leave this class and could lead to another building or
    // cost being stored here before the Boards are taken.
    const auto building = _building;
    const int cost = _upgradeCost;
    upgrades->StartOrResumeUpgrade(building);
    if (UIVillageManager::InstanceExists()) UIVillageManager::Instance().SetLastSelectedVillageMember(building);
    // Taken last, so that an exception from the calls above costs the player nothing. The balance
    // is read afresh, not reused from the test.
    profile->Boards().SetValue(profile->Boards().Value() - cost);
}

void UIUpgradeBuilding::OnDisable() {
    if (upgradedToken_ && Scriptables::Has<VillageUpgrades>())
        Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Remove(upgradedToken_);
    // Reset even when the asset is no longer registered, as a token left over would block the next
    // subscription.
    upgradedToken_ = 0;
}

}  // namespace UI::UIVillage
