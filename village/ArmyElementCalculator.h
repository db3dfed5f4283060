#pragma once
// The dominant element of an army and the bonus it earns every unit, from "ElementalBonus".
// Squads count under their unit's defending element; titans are not counted.
#include <utility>
#include <vector>

#include "foundation/army/UnitAndLevel.h"
#include "foundation/enums/UnitElement.h"
#include "foundation/save/OrderedMap.h"

class ArmyElementCalculator {
public:
    static constexpr const char* BonusTable = "ElementalBonus";
    // Earth, Wind, Water, Fire: the order of the maps and of the tie-break.
    static const std::vector<UnitElement>& PriorityElements();

    using ElementMap = Utility::OrderedMap<UnitElement, int>;
    // Counts and rounded powers by element, starting with the four priority elements at 0.
    static std::pair<ElementMap, ElementMap> GetCountAndPower(const std::vector<UnitAndLevel>& squads);
    // The first element with the strictly highest count; on a tie, the priority element of the
    // highest power (the earlier on equal power), whatever its count. No squads: Earth.
    static UnitElement GetDominantElement(const ElementMap& counts, const ElementMap& powers);
    // The bonus of the last row whose threshold is at most `count`; 0 when none is.
    static float GetBonus(int count);
    // One (threshold, bonus) per usable row, in table order.
    static std::vector<std::pair<int, float>> GetBonuses();
    static std::pair<UnitElement, float> GetElementAndBonus(const std::vector<UnitAndLevel>& squads);
};
