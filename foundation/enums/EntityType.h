#pragma once
// Whether a battle entity is a unit or a building.
#include "foundation/enums/EnumText.h"

enum class EntityType : int {
    Unit = 0,
    Building = 1,
};

template <>
struct EnumNames<EntityType> {
    static constexpr std::array<std::string_view, 2> names{
        "Unit", "Building"
    };
};
