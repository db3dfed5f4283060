#pragma once
// The village's unit models: one template per unit type, for squads, random squads, the
// temple's titan and the shelves.
#include <map>
#include <optional>
#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/assets/EntitiesInfo.h"

class VillageUnits : public DataAsset {
public:
    VillageUnits() = default;
    explicit VillageUnits(std::vector<UnitInfo> units) : unitsInfo(std::move(units)) {}

    // Nothing, with a logged error, for a type without entry. The table is rebuilt whenever
    // its size differs from the array's; a repeated type logs and keeps the first.
    std::optional<UnitInfo> GetUnitInfo(UnitType unitType) const;
    std::vector<UnitInfo> GetUnitsInfo() const { return unitsInfo; }

private:
    std::vector<UnitInfo> unitsInfo;
    mutable std::map<UnitType, UnitInfo> unitsInfoDictionary;
};
