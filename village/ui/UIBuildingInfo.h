#pragma once
// A building's (or a building type's) name and level, description, picture and statistics;
// one panel serves the buildings, a second one the temple.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/BuildingType.h"

class Building;
class BuildingConfig;
class UpgradeableBuilding;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class UIBuildingParameters;
class UIVillageManager;

class UIBuildingInfo : public engine::Component {
public:
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Image> _memberImage;
    engine::Ref<UIBuildingParameters> _buildingParameters;
    engine::Ref<engine::Text> _memberNameText;

    // None hides the panel. Closing it returns to the selected member's menu.
    void UpdateInfoInMenu(std::shared_ptr<Building> building);
    // The type at level 0; with requiredToShowMenu false, closing closes every menu.
    void UpdateInfoInMenu(BuildingType buildingType, bool requiredToShowMenu);
    void UpdateInfo(const std::shared_ptr<UpgradeableBuilding>& member);
    // The close button.
    void CloseBuildingInfo();

    const std::shared_ptr<Building>& ShownBuilding() const { return _building; }
    bool RequiredToShowMenu() const { return _requiredToShowMenu; }

protected:
    void OnDisable() override;

private:
    void Open();
    void Fill(const BuildingConfig& config);
    void StopListening();

    bool _requiredToShowMenu = true;
    engine::Ref<UIVillageManager> _uiVillageManager;
    std::shared_ptr<Building> _building;
    engine::EventToken upgradedToken_ = 0;
};

}  // namespace UI::UIVillage
