/*
 * Writes the army out as text in a settled order, then hashes that text byte by byte. Text fixes
 * what counts as the same army, so a change to its wording or order changes the digests too.
 */
#include "army/ArmyDigest.h"

#include <algorithm>

#include <fmt/format.h>

#include "army/ArmyRules.h"

std::string ArmyDigest::Text(const PlayerData::Cards& cards, const std::vector<UnitAndLevel>& barracks,
                             const ShipStorage::ShipList& ships) {
    std::vector<std::pair<UnitType, int>> counts(cards.begin(), cards.end());
    std::sort(counts.begin(), counts.end());
    std::vector<UnitAndLevel> squads = barracks;
    // By unit, then highest level first: levels 0 and 2 of Pirate come out as "Pirate.2 Pirate.0".
    std::stable_sort(squads.begin(), squads.end(), [](const UnitAndLevel& a, const UnitAndLevel& b) {
        return a.unitType != b.unitType ? a.unitType < b.unitType : a.level > b.level;
    });
    std::string text = "cards";
    for (const auto& [type, count] : counts) text += fmt::format(" {0}={1}", ArmyRules::UnitName(type), count);
    text += "\nbarracks";
    for (const auto& squad : squads) text += " " + ArmyRules::SquadName(squad);
    text += "\nslots";
    for (std::size_t ship = 0; ship < ships.size(); ++ship) {
        // An empty ship prints nothing but keeps its index, so the later ships' numbers do not
        // shift.
        if (!ships[ship]) continue;
        for (const auto& [slot, squad] : ships[ship]->Units()) text += fmt::format(" {0}.{1}={2}", ship, slot, ArmyRules::SquadName(squad));
    }
    return text;
}

std::uint64_t ArmyDigest::Of(const PlayerData::Cards& cards, const std::vector<UnitAndLevel>& barracks,
                             const ShipStorage::ShipList& ships) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : Text(cards, barracks, ships)) {
        // The cast keeps a negative char from being sign-extended into the upper bits. The
        // multiplication is meant to wrap at 64 bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Padded with zeros, so 255 gives 00000000000000ff.
std::string ArmyDigest::Hex(std::uint64_t digest) { return fmt::format("{:016x}", digest); }
