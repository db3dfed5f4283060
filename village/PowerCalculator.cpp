/*
 * Adds up squad power, scales it by the element bonus, then adds the parts the bonus must not
 * touch: buildings for an island, the first titan for shelves. Sums stay in float and are rounded
 * once at the end, so small shares are not lost.
 */
#include "village/PowerCalculator.h"

#include "engine/math/Mathf.h"
#include "foundation/army/IShipShelves.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "village/ArmyElementCalculator.h"

float PowerCalculator::GetSquadsRawPower(const std::vector<UnitAndLevel>& squads) {
    float power = 0.0f;
    for (const UnitAndLevel& squad : squads) {
        // Must come before the lookup, whose result is dereferenced.
        if (UnitTypeExtensions::IsTitan(squad.unitType)) continue;
        power += UnitTypeExtensions::GetConfig(squad.unitType)->GetPower(squad.level);
    }
    return power;
}

int PowerCalculator::GetIslandPower(const std::vector<UnitAndLevel>& squads, const BuildingPairs& buildings) {
    // The bonus is a fraction: raw power 200 with 0.1 gives 220. Buildings worth 3.4 and 2.2 then
    // make 225.6, returned as 226.
    float power = GetSquadsRawPower(squads) * (1.0f + ArmyElementCalculator::GetElementAndBonus(squads).second);
    const Configs& configs = Configs::Instance();
    for (const auto& [type, level] : buildings) power += static_cast<float>(configs.GetBuildingConfig(type, level).GetPower());
    return engine::Mathf::RoundToInt(power);
}

int PowerCalculator::GetShelvesPower(const IShipShelves& shelves, TitanStorage* titans) {
    const std::vector<UnitAndLevel> squads = shelves.GetUnitAndLevels();
    float power = GetSquadsRawPower(squads) * (1.0f + ArmyElementCalculator::GetElementAndBonus(squads).second);
    // A null or empty roster adds nothing. The titan joins after the multiplication, so its own
    // power gets no bonus.
    if (titans && !titans->Titans().empty()) {
        const auto& titan = *titans->GetTitan(0);
        power += Configs::Instance().GetTitan(titan.type, titan.level).GetPower(0);
    }
    return engine::Mathf::RoundToInt(power);
}

// Keeps order and duplicates, so two equal pairs count as two squads.
std::vector<UnitAndLevel> PowerCalculator::UnitAndLevelsFromTuples(const UnitPairs& pairs) {
    std::vector<UnitAndLevel> squads;
    squads.reserve(pairs.size());
    for (const auto& [type, level] : pairs) squads.emplace_back(type, level);
    return squads;
}
