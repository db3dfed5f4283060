#pragma once
// Kinds of battle entities, used for target preferences. Names are matched against table cells,
// so they stay spelled as stored ("MianBuildings").
#include "foundation/enums/EnumText.h"

enum class EntityClass : int {
    Warrior = 0,
    Building = 1,
    Support = 2,
    Gunner = 3,
    Thief = 4,
    Mage = 5,
    Siege = 6,
    Tank = 7,
    Scramble = 8,
    Towers = 9,
    Resurrection = 10,
    Flying = 11,
    Warehouse = 12,
    WallGroup = 13,
    Treatment = 14,
    Fight = 15,
    Infantry = 16,
    DefBuildings = 17,
    MianBuildings = 18,
    OtherBuildings = 19,
    Archer = 20,
    Air = 21,
    Barracks = 22,
    Dock = 23,
};

template <>
struct EnumNames<EntityClass> {
    static constexpr std::array<std::string_view, 24> names{
        "Warrior", "Building", "Support", "Gunner", "Thief", "Mage", "Siege", "Tank", "Scramble",
        "Towers", "Resurrection", "Flying", "Warehouse", "WallGroup", "Treatment", "Fight",
        "Infantry", "DefBuildings", "MianBuildings", "OtherBuildings", "Archer", "Air", "Barracks",
        "Dock"
    };
};
