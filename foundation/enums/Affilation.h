#pragma once
// A unit's faction (spelled as stored in the unit table).
#include "foundation/enums/EnumText.h"

enum class Affilation : int {
    Crypt = 0,
    Empire = 1,
    North = 2,
    Sea = 3,
    Other = 4,
};

template <>
struct EnumNames<Affilation> {
    static constexpr std::array<std::string_view, 5> names{
        "Crypt", "Empire", "North", "Sea", "Other"
    };
};
