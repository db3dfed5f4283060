/*
 * Ties int-backed states to a table of their names, so a state can be turned into text.
 */
#pragma once
// The states of a unit's brain.
#include "foundation/enums/EnumText.h"

enum class UnitStateType : int {
    SEEK = 0,
    SEEK_AND_CHASE = 1,
    SEEK_AND_DESTROY = 2,
    DIE = 3,
    LANDING_STAND_UP = 4,
};

template <>
struct EnumNames<UnitStateType> {
    // Entries follow the enumerators' values: index 3 is DIE. A state added or moved must change
    // here too.
    static constexpr std::array<std::string_view, 5> names{
        "SEEK", "SEEK_AND_CHASE", "SEEK_AND_DESTROY", "DIE", "LANDING_STAND_UP"
    };
};
