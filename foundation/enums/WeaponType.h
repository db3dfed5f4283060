#pragma once
// The weapon family of a squad; it drives the adaptive battle music.
#include "foundation/enums/EnumText.h"

enum class WeaponType : int {
    Sword = 0,
    Bow = 1,
    Rifle = 2,
};

template <>
struct EnumNames<WeaponType> {
    static constexpr std::array<std::string_view, 3> names{
        "Sword", "Bow", "Rifle"
    };
};
