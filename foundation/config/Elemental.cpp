/*
 * Fills a square table of damage multipliers from the configuration registry once, at
 * construction, and answers later lookups by array index without touching text again.
 */
#include "foundation/config/Elemental.h"

#include <string>

#include "foundation/config/Configs.h"

void Elemental::CacheTable(const Configs& configs) {
    for (const auto attack : EnumValues<UnitElement>()) {
        for (const auto defence : EnumValues<UnitElement>()) {
            elementalMultipliers[static_cast<std::size_t>(attack)][static_cast<std::size_t>(defence)] =
                configs.GetConfigParameterFloat(TableName, EnumName(attack), EnumName(defence));
        }
    }
}

float Elemental::GetMultiplier(UnitElement attack, UnitElement defence) const {
    // The enum values serve directly as array indexes, so an undefined one must be stopped here
    // before it reads outside the array.
    if (!EnumIsDefined(attack) || !EnumIsDefined(defence)) return 0.0f;
    return elementalMultipliers[static_cast<std::size_t>(attack)][static_cast<std::size_t>(defence)];
}
