#pragma once
// Whether a unit fights in melee or at range.
#include "foundation/enums/EnumText.h"

enum class AttackRangeType : int {
    Melee = 0,
    Range = 1,
};

template <>
struct EnumNames<AttackRangeType> {
    static constexpr std::array<std::string_view, 2> names{
        "Melee", "Range"
    };
};
