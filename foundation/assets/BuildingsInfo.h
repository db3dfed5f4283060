#pragma once
// The template object of each building type at each level (index = level). Level -1, a
// building under construction, uses the level-0 template.
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/enums/BuildingType.h"

struct BuildingInfo {
    BuildingType buildingType{};
    std::vector<engine::Template> templates;  // index = level
};

class BuildingsInfo : public DataAsset {
public:
    BuildingsInfo() = default;
    explicit BuildingsInfo(std::vector<BuildingInfo> list) : buildingsList(std::move(list)) {}

    // An empty template, with a logged error, when the type or level has none.
    engine::Template GetTemplate(BuildingType buildingType, int level) const;
    // How many levels have a template; 0 for a type without entry.
    int GetLevelsCount(BuildingType buildingType) const;

private:
    const std::map<BuildingType, std::vector<engine::Template>>& Table() const;

    std::vector<BuildingInfo> buildingsList;
    mutable std::optional<std::map<BuildingType, std::vector<engine::Template>>> table_;
};
