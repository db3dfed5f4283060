#pragma once
// One wall the base generator drew: its level and where and how it stands in the world.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/enums/BuildingType.h"

struct GeneratedWallInfo {
    ::BuildingType BuildingType = ::BuildingType::Wall;
    int Level = 0;
    engine::Vector3 Position{0.0f, 0.0f, 0.0f};
    engine::Quaternion Rotation = engine::Quaternion::identity();
};
