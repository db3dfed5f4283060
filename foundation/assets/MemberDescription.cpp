/*
 * Each overload hands its own row list and a small key reader to one shared search, so buildings,
 * units and skills follow the same rules.
 */
#include "foundation/assets/MemberDescription.h"

#include "engine/core/Log.h"

namespace DataAssets {
namespace {

// The first row with the key decides. If its text is empty the search stops, and a later row of
// the same key is not read; this ends in the same error and default as a key without a row.
template <class Row, class Key, class KeyOf>
std::string Describe(const std::vector<Row>& rows, Key key, KeyOf keyOf) {
    for (const Row& row : rows) {
        if (keyOf(row) != key) continue;
        if (!row.description.empty()) return row.description;
        break;
    }
    engine::Debug::LogError("[Description] Description to {0} not found!", EnumName(key));
    return MemberDescription::DefaultDescription;
}

}  // namespace

std::string MemberDescription::GetDescription(BuildingType key) const {
    return Describe(data_._buildingDescriptionsList, key, [](const BuildingDescription& r) { return r.buildingType; });
}

std::string MemberDescription::GetDescription(UnitType key) const {
    return Describe(data_._unitDescriptionsList, key, [](const UnitDescription& r) { return r.unitType; });
}

std::string MemberDescription::GetDescription(Skills::SkillId key) const {
    return Describe(data_._skillDescriptionsList, key, [](const SkillDescription& r) { return r.skillId; });
}

}  // namespace DataAssets
