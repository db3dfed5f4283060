#pragma once
// A short fingerprint of the army for the headless player's lines: 64-bit FNV-1a over every
// card count (by unit), every barracks squad (in barracks order) and every filled slot (by
// ship, then slot), so the same army gives the same digest whatever order its files keep.
#include <cstdint>
#include <string>
#include <vector>

#include "army/ShipStorage.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/profile/PlayerData.h"

class ArmyDigest {
public:
    static std::string Text(const PlayerData::Cards& cards, const std::vector<UnitAndLevel>& barracks,
                            const ShipStorage::ShipList& ships);
    static std::uint64_t Of(const PlayerData::Cards& cards, const std::vector<UnitAndLevel>& barracks,
                            const ShipStorage::ShipList& ships);
    // Sixteen lower-case hex digits.
    static std::string Hex(std::uint64_t digest);
};
