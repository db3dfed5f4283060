/*
 * Finds a prop's model through a map built from the list on first use, and warns once for each
 * type without one.
 */
#include "campaign/BattleProps.h"

#include <algorithm>

#include "engine/core/Log.h"

void BattleProps::FillDictionary() {
    if (!_enumToModel.empty()) return;
    // The shorter side sets the limit: 5 types and 3 models fill keys 0 to 2.
    const std::size_t count = std::min(EnumCount<PropType>(), _props.size());
    for (std::size_t k = 0; k < count; ++k) _enumToModel.emplace(static_cast<PropType>(k), _props[k]);
}

engine::Template BattleProps::GetPropModel(PropType propType) {
    FillDictionary();
    auto it = _enumToModel.find(propType);
    if (it != _enumToModel.end() && it->second) return it->second;
    if (warned_.insert(propType).second)
        engine::Debug::LogWarning("[BattleProps] No model for the prop {0}; it is not shown",
                                  EnumIsDefined(propType) ? std::string(EnumName(propType))
                                                          : std::to_string(static_cast<int>(propType)));
    return {};
}
