/*
 * Answers unit models by type from a map built out of the array on the first lookup, which is why
 * the const getter writes a mutable member.
 */
#include "village/VillageUnits.h"

#include "engine/core/Log.h"

std::optional<UnitInfo> VillageUnits::GetUnitInfo(UnitType unitType) const {
    if (unitsInfoDictionary.size() != unitsInfo.size()) {
        unitsInfoDictionary.clear();
        for (const UnitInfo& info : unitsInfo) {
            if (!unitsInfoDictionary.emplace(info.DictionaryKey(), info).second)
                engine::Debug::LogError("[EntitiesInfo] попытка добавить в словарь два одинаковых ключа.");
        }
    }
    // A lookup by find leaves the map's size alone; operator[] would insert an entry and upset the
    // size test above.
    const auto found = unitsInfoDictionary.find(unitType);
    if (found == unitsInfoDictionary.end()) {
        engine::Debug::LogError("[EntitiesInfo] не найден UnitInfo юнита.");
        return std::nullopt;
    }
    return found->second;
}
