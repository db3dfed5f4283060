#pragma once
// Attack and armour elements; they index the elemental multiplier table.
#include "foundation/enums/EnumText.h"

enum class UnitElement : int {
    Physical = 0,
    Fire = 1,
    Water = 2,
    Earth = 3,
    Wind = 4,
    Death = 5,
    Life = 6,
};

template <>
struct EnumNames<UnitElement> {
    static constexpr std::array<std::string_view, 7> names{
        "Physical", "Fire", "Water", "Earth", "Wind", "Death", "Life"
    };
};
