#pragma once
// One building the base generator drew: its type and level and the grid cell it was given.
#include "engine/math/Quaternion.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/geometry/IntVector2.h"

struct GeneratedBuildingInfo {
    ::BuildingType BuildingType = ::BuildingType::TownHall;
    int Level = 0;
    Utility::IntVector2 Position{0, 0};
    // Carried for symmetry with the wall record; nothing sets or reads it.
    engine::Quaternion Rotation = engine::Quaternion::identity();
};
