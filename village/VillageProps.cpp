/*
 * Finds a prop's model in a map that is built from the list on first use.
 */
#include "village/VillageProps.h"

#include <stdexcept>
#include <string>

const engine::Template& VillageProps::GetPropModel(PropType propType) const {
    if (_enumToModel.empty()) {
        const auto types = EnumValues<PropType>();
        // Pairs by index and stops at the shorter side; surplus models are ignored.
        for (std::size_t i = 0; i < types.size() && i < _props.size(); ++i) _enumToModel.emplace(types[i], _props[i]);
    }
    const auto found = _enumToModel.find(propType);
    if (found == _enumToModel.end())
        throw std::out_of_range("[VillageProps] No model for the prop " + std::string(EnumName(propType)));
    return found->second;
}
