#pragma once
// The two sides of a battle.
#include "foundation/enums/EnumText.h"

enum class Side : int {
    Friend = 0,
    Enemy = 1,
};

template <>
struct EnumNames<Side> {
    static constexpr std::array<std::string_view, 2> names{
        "Friend", "Enemy"
    };
};
