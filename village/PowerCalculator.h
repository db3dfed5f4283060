#pragma once
// The one number armies and islands are compared by: squads' raw power raised by their
// element bonus, plus a share per building (HP ÷ 1000), rounded half to even.
#include <utility>
#include <vector>

#include "foundation/army/UnitAndLevel.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/UnitType.h"

class IShipShelves;
class TitanStorage;

class PowerCalculator {
public:
    using UnitPairs = std::vector<std::pair<UnitType, int>>;
    using BuildingPairs = std::vector<std::pair<BuildingType, int>>;

    // The sum of each squad's unit power at its level. A titan has no unit record; its power
    // comes from the titan roster instead, so it adds nothing here.
    static float GetSquadsRawPower(const std::vector<UnitAndLevel>& squads);
    static float GetSquadsRawPower(const UnitPairs& squads) { return GetSquadsRawPower(UnitAndLevelsFromTuples(squads)); }
    static int GetIslandPower(const std::vector<UnitAndLevel>& squads, const BuildingPairs& buildings);
    static int GetIslandPower(const UnitPairs& squads, const BuildingPairs& buildings) {
        return GetIslandPower(UnitAndLevelsFromTuples(squads), buildings);
    }
    // Every squad on the shelves with their bonus, plus the first stored titan (phase 0).
    static int GetShelvesPower(const IShipShelves& shelves, TitanStorage* titans);
    static std::vector<UnitAndLevel> UnitAndLevelsFromTuples(const UnitPairs& pairs);
};
