#pragma once
// Helpers on UnitType: the titan and big-unit lists and the unit record.
#include <memory>

#include "foundation/enums/UnitType.h"

class UnitConfig;

class UnitTypeExtensions {
public:
    // FireTitan is the only titan.
    static constexpr bool IsTitan(UnitType type) { return type == UnitType::FireTitan; }
    static constexpr bool IsBig(UnitType type) {
        return type == UnitType::Centurion || type == UnitType::FireTitan || type == UnitType::DoomGolem;
    }
    // Configs::GetUnit of the run's registry; a titan throws std::invalid_argument.
    static std::shared_ptr<const UnitConfig> GetConfig(UnitType type);
};
