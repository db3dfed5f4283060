#pragma once
// Helpers on BuildingType: the building record of the run's registry.
#include "foundation/enums/BuildingType.h"

class BuildingConfig;

class BuildingTypeExtensions {
public:
    static const BuildingConfig& GetConfig(BuildingType type, int level);
};
