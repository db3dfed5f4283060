/*
 * Both queries read a map from type to templates, which the first lookup builds from the editor
 * list and later ones reuse.
 */
#include "foundation/assets/BuildingsInfo.h"

#include <algorithm>

#include "engine/core/Log.h"

const std::map<BuildingType, std::vector<engine::Template>>& BuildingsInfo::Table() const {
    if (table_) return *table_;
    // Set before the loop, so even an empty or cut-short table counts as built and a repeated type
    // is reported once.
    table_.emplace();
    for (const auto& info : buildingsList) {
        if (!table_->emplace(info.buildingType, info.templates).second) {
            // A data error: the table keeps the entries before the repeated type.
            engine::Debug::LogError("[BuildingsInfo] Building type {0} is listed twice; the entries from there on are ignored",
                                    EnumName(info.buildingType));
            break;
        }
    }
    return *table_;
}

engine::Template BuildingsInfo::GetTemplate(BuildingType buildingType, int level) const {
    const auto& table = Table();
    const auto it = table.find(buildingType);
    // Level -1 is raised to 0 and reads the first template. With three templates, indices 0 to 2
    // are valid and level 3 ends in the error.
    const auto index = static_cast<std::size_t>(std::max(level, 0));
    if (it != table.end() && index < it->second.size()) return it->second[index];
    engine::Debug::LogError("[BuildingsInfo] {0} lvl.{1}: no template object found", EnumName(buildingType), level);
    return {};
}

int BuildingsInfo::GetLevelsCount(BuildingType buildingType) const {
    const auto& table = Table();
    const auto it = table.find(buildingType);
    return it == table.end() ? 0 : static_cast<int>(it->second.size());
}
