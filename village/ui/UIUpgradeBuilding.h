#pragma once
// The upgrade panel of a building: the next level's price in Boards, what it brings, the unmet
// requirements, and the button that starts the upgrade or offers the missing Boards for Gems.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class Building;
class PlayerData;
class UpgradeableBuilding;

namespace engine {
class Button;
class Image;
class Material;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class UIBuildingParameters;
class UIBuildingRequirements;

class UIUpgradeBuilding : public engine::Component {
public:
    engine::Ref<engine::Text> _upgradePriceText;
    engine::Ref<engine::Button> _upgradeButton;
    engine::Ref<engine::Image> _buildingImage;
    engine::Ref<UIBuildingRequirements> _requirementsBuilding;
    engine::Ref<UIBuildingParameters> _buildingParameters;
    engine::Ref<engine::Text> _buildingName;
    engine::Ref<engine::Text> _buildingDescription;
    std::shared_ptr<engine::Material> _grayscaleMat;

    // None hides the panel.
    void UpdateInfoInMenu(std::shared_ptr<Building> building);
    void OnUpgradeButtonClick();
    // Starts the step only on an idle building of the village with the Boards for it, and takes
    // them once it runs.
    void StartUpgrade();
    void UpdatePossibilityUpgrade(const Building& building);
    void UpdateRequired(const std::shared_ptr<UpgradeableBuilding>& member);
    std::shared_ptr<::PlayerData> PlayerData() const;

    const std::shared_ptr<Building>& ShownBuilding() const { return _building; }
    int UpgradeCost() const { return _upgradeCost; }

protected:
    void OnDisable() override;

private:
    void Refresh();

    std::shared_ptr<Building> _building;
    int _upgradeCost = 0;
    engine::EventToken upgradedToken_ = 0;
};

}  // namespace UI::UIVillage
