#include "foundation/assets/EntitiesInfo.h"

#include "engine/core/Log.h"

std::optional<UnitInfo> EntitiesInfo::GetUnitInfo(UnitType unitType) const {
    // A repeated key keeps the counts apart, so such an array is rebuilt (and reported) on every call.
    if (table_.size() != unitsInfo.size()) {
        table_.clear();
        for (const auto& info : unitsInfo) {
            if (!table_.emplace(info.DictionaryKey(), info).second)
                engine::Debug::LogError("[EntitiesInfo] попытка добавить в словарь два одинаковых ключа.");
        }
    }
    const auto it = table_.find(unitType);
    if (it != table_.end()) return it->second;
    engine::Debug::LogError("[EntitiesInfo] не найден UnitInfo юнита.");
    return std::nullopt;
}
