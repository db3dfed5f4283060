/*
 * Layer names and numbers are converted through one table, in which a name's index is its layer
 * number.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/ProjectLayers.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    // Otherwise an empty name could match an unnamed layer's entry.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kProjectLayerNames.size(); ++i)
        if (kProjectLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kProjectLayerNames.size())) return {};
    return std::string(kProjectLayerNames[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so layer 31 can be shifted in; layers 2 and 5 give 36.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace engine
