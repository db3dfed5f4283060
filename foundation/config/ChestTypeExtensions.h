#pragma once
// Helpers on ChestType: the chest record of the run's registry at a player level index.
#include <memory>

#include "foundation/enums/ChestType.h"

struct ChestConfig;

namespace Enums {

class ChestTypeExtensions {
public:
    // A missing "Chests" row throws std::out_of_range.
    static std::shared_ptr<const ChestConfig> GetConfig(ChestType chestType, int playerLevel);
};

}  // namespace Enums
