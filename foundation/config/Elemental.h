#pragma once
// The elemental damage multipliers between an attacking and a defending element, read once from
// the table "Elemental" (row = attacking element, column = defending element).
#include <array>

#include "foundation/enums/UnitElement.h"

class Configs;

class Elemental {
public:
    static constexpr std::size_t Size = EnumCount<UnitElement>();
    static constexpr const char* TableName = "Elemental";

    explicit Elemental(const Configs& configs) { CacheTable(configs); }

    // The cell (attack, defence); 0 for a value outside the enumeration.
    float GetMultiplier(UnitElement attack, UnitElement defence) const;

private:
    // A missing table, row, column or cell reads as 0.
    void CacheTable(const Configs& configs);

    std::array<std::array<float, Size>, Size> elementalMultipliers{};
};
