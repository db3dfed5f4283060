#pragma once
// The weapon family of each unit type; the squad's weapon drives the adaptive battle music.
#include "foundation/enums/UnitType.h"
#include "foundation/enums/WeaponType.h"

class WeaponTypes {
public:
    // Sword for a value outside UnitType.
    static WeaponType GetWeaponType(UnitType type);
};
