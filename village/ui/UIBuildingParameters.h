#pragma once
// The statistic rows of a building: as they are (info mode), or with what the next level adds
// in green (upgrade mode).
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/BuildingType.h"

class Building;
class BuildingConfig;

namespace UI::UIVillage {

class UIParameterSpawner;

class UIBuildingParameters : public engine::Component {
public:
    enum class MenuType { Info = 0, Upgrade = 1 };

    static constexpr const char* Health = "Health";
    static constexpr const char* UpgradeTime = "Upgrade Time";
    static constexpr const char* Production = "Resource recycling";
    static constexpr const char* Capacity = "Resource capacity";
    static constexpr const char* MaxGiantPhase = "Max giant phase";

    engine::Ref<UIParameterSpawner> _parameterSpawner;

    // A building under construction shows its level-0 record.
    void SetActiveParameters(const Building& building, MenuType menuType);
    void SetActiveParameters(BuildingType buildingType, int level, MenuType menuType);

    void SetInfoParametersToBuildingType(const BuildingConfig& config);
    void SetUpgradeParametersToBuildingType(const BuildingConfig& config);
    // The record of the same type one level up.
    static const BuildingConfig& BuildingConfigNextLevel(const BuildingConfig& config);
    // "800<color=green> +200</color>"
    static std::string ParameterUpgrade(int before, int addition);
    static std::string GreenString(const std::string& text) { return "<color=green>" + text + "</color>"; }

protected:
    void OnDisable() override;

private:
    void Show(const BuildingConfig& config, MenuType menuType);
};

}  // namespace UI::UIVillage
