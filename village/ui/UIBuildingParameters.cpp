/*
 * Turns a building's config record into statistic rows. Both SetActiveParameters overloads end in
 * Show, which empties the spawner and then fills it in info or upgrade mode. Each mode adds its
 * common rows first and then those of the building type. The order of the calls matters, since the
 * spawner places rows by their count.
 */
#include "village/ui/UIBuildingParameters.h"

#include <algorithm>

#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/enums/TitanPhase.h"
#include "foundation/helpers/NumberFormat.h"
#include "foundation/helpers/StringsExtensions.h"
#include "village/Building.h"
#include "village/ui/UIParameterSpawner.h"

namespace UI::UIVillage {

using Enums::ParameterType;

void UIBuildingParameters::SetActiveParameters(const Building& building, MenuType menuType) {
    // A negative level, meaning under construction, is raised to 0 before the lookup; the other
    // overload passes its level on as given.
    Show(BuildingTypeExtensions::GetConfig(building.BuildingType(), std::max(building.Level(), 0)), menuType);
}

void UIBuildingParameters::SetActiveParameters(BuildingType buildingType, int level, MenuType menuType) {
    Show(BuildingTypeExtensions::GetConfig(buildingType, level), menuType);
}

void UIBuildingParameters::Show(const BuildingConfig& config, MenuType menuType) {
    // The two fill methods use the spawner without testing it, so this check covers them; a direct
    // call to either needs the spawner assigned.
    if (!_parameterSpawner) return;
    // Rows pile up until they are reset, and the count must return to 0 for the new set to start
    // in the first container.
    _parameterSpawner->ResetParameters();
    if (menuType == MenuType::Info) SetInfoParametersToBuildingType(config);
    else SetUpgradeParametersToBuildingType(config);
}

void UIBuildingParameters::SetInfoParametersToBuildingType(const BuildingConfig& config) {
    UIParameterSpawner& rows = *_parameterSpawner;
    rows.SetActiveParameter(NumberFormat::N0(config.health), Health, ParameterType::Health);
    switch (config.buildingType) {
        case BuildingType::TownHall:
            // One capacity figure holds for both resources, so it is shown twice under different
            // icons. With health that makes three rows, and the Boards row is the one that lands
            // in the second container.
            rows.SetActiveParameter(NumberFormat::N0(config.capacity), Capacity, ResourceType::Coins);
            rows.SetActiveParameter(NumberFormat::N0(config.capacity), Capacity, ResourceType::Boards);
            break;
        case BuildingType::Treasury:
            rows.SetActiveParameter(NumberFormat::N0(config.production), Production, ResourceType::Coins);
            rows.SetActiveParameter(NumberFormat::N0(config.capacity), Capacity, ResourceType::Coins);
            break;
        case BuildingType::Workshop:
            rows.SetActiveParameter(NumberFormat::N0(config.production), Production, ResourceType::Boards);
            rows.SetActiveParameter(NumberFormat::N0(config.capacity), Capacity, ResourceType::Boards);
            break;
        case BuildingType::Temple:
            rows.SetActiveParameter(std::string(EnumName(config.titanPhase)), MaxGiantPhase, ParameterType::TitanPhase);
            break;
        // Other types show their health only.
        default: break;
    }
}

void UIBuildingParameters::SetUpgradeParametersToBuildingType(const BuildingConfig& config) {
    UIParameterSpawner& rows = *_parameterSpawner;
    const BuildingConfig& next = BuildingConfigNextLevel(config);
    // The time is widened to 64 bits before the multiplication; in a 32-bit int the product would
    // overflow from an upgradeTime of 2,147,484 on.
    rows.SetActiveParameter(StringsExtensions::FormatTimeShort(static_cast<std::int64_t>(config.upgradeTime) * 1000, 2),
                            UpgradeTime, ParameterType::Timer);
    // ParameterUpgrade takes the present value and the difference, not the next value: health 800
    // now and 1000 at the next level is passed as 800 and 200.
    rows.SetActiveParameter(ParameterUpgrade(config.health, next.health - config.health), Health, ParameterType::Health);
    switch (config.buildingType) {
        case BuildingType::TownHall:
            rows.SetActiveParameter(ParameterUpgrade(config.capacity, next.capacity - config.capacity), Capacity, ResourceType::Coins);
            rows.SetActiveParameter(ParameterUpgrade(config.capacity, next.capacity - config.capacity), Capacity, ResourceType::Boards);
            break;
        case BuildingType::Treasury:
            rows.SetActiveParameter(ParameterUpgrade(config.production, next.production - config.production), Production,
                                    ResourceType::Coins);
            rows.SetActiveParameter(ParameterUpgrade(config.capacity, next.capacity - config.capacity), Capacity, ResourceType::Coins);
            break;
        case BuildingType::Workshop:
            rows.SetActiveParameter(ParameterUpgrade(config.production, next.production - config.production), Production,
                                    ResourceType::Boards);
            rows.SetActiveParameter(ParameterUpgrade(config.capacity, next.capacity - config.capacity), Capacity, ResourceType::Boards);
            break;
        // The temple falls in here too, unlike in info mode, and shows just the time and health
        // rows.
        default: break;
    }
}

const BuildingConfig& UIBuildingParameters::BuildingConfigNextLevel(const BuildingConfig& config) {
    // The level is passed on without a clamp: a record of level 2 asks for level 3.
    return BuildingTypeExtensions::GetConfig(config.buildingType, config.level + 1);
}

std::string UIBuildingParameters::ParameterUpgrade(int before, int addition) {
    // Only the added part is wrapped in the colour tag; the present value keeps the label's own
    // colour.
    return NumberFormat::N0(before) + GreenString(" +" + NumberFormat::N0(addition));
}

void UIBuildingParameters::OnDisable() {
    // Rows do not outlast a visit to the panel; the next SetActiveParameters call builds them
    // anew.
    if (_parameterSpawner) _parameterSpawner->ResetParameters();
}

}  // namespace UI::UIVillage
