#pragma once
// One squad the base generator drew: unit type, level index and the grid cell it stands on.
#include "foundation/enums/UnitType.h"
#include "foundation/geometry/IntVector2.h"

struct GeneratedSquadInfo {
    ::UnitType UnitType = ::UnitType::BoneHound;
    int Level = 0;
    Utility::IntVector2 Position{0, 0};
};
