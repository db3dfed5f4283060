#pragma once
// Icons of the parameter rows in the building and unit panels.
#include "foundation/enums/EnumText.h"

namespace Enums {

enum class ParameterType : int {
    Timer = 0,
    Chance = 1,
    Damage = 2,
    Clock = 3,
    AdditionalDamage = 4,
    DecreaseDamage = 5,
    AdditionalSpeed = 6,
    DecreaseSpeed = 7,
    Radius = 8,
    Health = 9,
    ArmyCapacity = 10,
    TitanPhase = 11,
};

}  // namespace Enums

template <>
struct EnumNames<Enums::ParameterType> {
    static constexpr std::array<std::string_view, 12> names{
        "Timer", "Chance", "Damage", "Clock", "AdditionalDamage", "DecreaseDamage",
        "AdditionalSpeed", "DecreaseSpeed", "Radius", "Health", "ArmyCapacity", "TitanPhase"
    };
};
