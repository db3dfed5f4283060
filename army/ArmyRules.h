#pragma once
// The numbers every army store agrees on: level indexes, slots per ship and the card prices of
// squads (rising from level L costs 2^(L+1); dismantling gives back all that was ever paid).
#include <cmath>
#include <string>

#include "foundation/army/UnitAndLevel.h"

namespace ArmyRules {

inline constexpr int MaxLevel = 9;
inline constexpr int SlotsPerShip = 6;

constexpr bool IsLevel(int level) { return level >= 0 && level <= MaxLevel; }

// Taken as a float power and converted, as the shipped game computes it.
inline int UpgradePrice(int level) { return static_cast<int>(std::pow(2.0f, static_cast<float>(level + 1))); }
// The card that made the squad plus every upgrade paid on it.
inline int DismantleRefund(int level) { return UpgradePrice(level) - 1; }

// For messages: the unit's name, or its number when it names no unit.
inline std::string UnitName(UnitType type) {
    const auto name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}
// "Pirate.2"
inline std::string SquadName(const UnitAndLevel& squad) { return UnitName(squad.unitType) + "." + std::to_string(squad.level); }

}  // namespace ArmyRules
