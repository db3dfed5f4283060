#pragma once
// The kinds of village buildings; each has its own configuration table named like it.
#include "foundation/enums/EnumText.h"

enum class BuildingType : int {
    TownHall = 0,
    Treasury = 1,
    Workshop = 2,
    Shipyard = 3,
    Barracks = 4,
    Wall = 5,
    Temple = 6,
};

template <>
struct EnumNames<BuildingType> {
    static constexpr std::array<std::string_view, 7> names{
        "TownHall", "Treasury", "Workshop", "Shipyard", "Barracks", "Wall", "Temple"
    };
};
