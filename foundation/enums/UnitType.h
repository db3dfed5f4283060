/*
 * Numbers the units from 0 without gaps and lists their names in the same order, which the
 * EnumText lookups rely on.
 */
#pragma once
// The kinds of units; FireTitan is the one titan.
#include "foundation/enums/EnumText.h"

enum class UnitType : int {
    BoneHound = 0,
    Buccaneer = 1,
    BurlySnowman = 2,
    Centurion = 3,
    EngineersCart = 4,
    FrostyShooter = 5,
    Stormbringer = 6,
    IceWarrior = 7,
    Legionary = 8,
    Militia = 9,
    MoaningGhost = 10,
    Necromancer = 11,
    AFlockOfShards = 12,
    Pirate = 13,
    Raider = 14,
    RestlessArcher = 15,
    Sailor = 16,
    Skeleton = 17,
    DoomGolem = 18,
    Thrower = 19,
    FireTitan = 20,
};

template <>
struct EnumNames<UnitType> {
    // EnumFromName returns the position of the match, so "Skeleton" gives 17, while "skeleton"
    // matches only with ignoreCase set. Swapping two strings would silently swap those units in
    // every lookup by name.
    static constexpr std::array<std::string_view, 21> names{
        "BoneHound", "Buccaneer", "BurlySnowman", "Centurion", "EngineersCart", "FrostyShooter",
        "Stormbringer", "IceWarrior", "Legionary", "Militia", "MoaningGhost", "Necromancer",
        "AFlockOfShards", "Pirate", "Raider", "RestlessArcher", "Sailor", "Skeleton", "DoomGolem",
        "Thrower", "FireTitan"
    };
};
