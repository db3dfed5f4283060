/*
 * Turns parameter and state names into hashes and answers index lookups from them. Finalize builds
 * the two tables that FindParameter and FindState read, so it has to run first, and again after
 * names or positions change; FindLayer scans the layer names directly.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

namespace engine {

void AnimatorController::Finalize() {
    parameterIndex_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        parameters[i].nameHash = Animator::StringToHash(parameters[i].name);
        parameterIndex_.emplace(parameters[i].nameHash, static_cast<int>(i));
    }
    stateIndex_.assign(layers.size(), {});
    for (std::size_t l = 0; l < layers.size(); ++l) {
        for (std::size_t s = 0; s < layers[l].states.size(); ++s) {
            AnimatorState& state = layers[l].states[s];
            state.nameHash = Animator::StringToHash(state.name);
            state.fullPathHash = Animator::StringToHash(layers[l].name + "." + state.name);
            state.tagHash = Animator::StringToHash(state.tag);
            // Both hashes lead to the same index. emplace keeps an existing entry, so the earlier
            // state wins if two hashes coincide.
            stateIndex_[l].emplace(state.nameHash, static_cast<int>(s));
            stateIndex_[l].emplace(state.fullPathHash, static_cast<int>(s));
        }
    }
}

int AnimatorController::FindParameter(int nameHash) const {
    auto it = parameterIndex_.find(nameHash);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int layer, int hash) const {
    // The bound is the table's size, so before Finalize every layer gives -1.
    if (layer < 0 || layer >= static_cast<int>(stateIndex_.size())) return -1;
    const auto& index = stateIndex_[static_cast<std::size_t>(layer)];
    auto it = index.find(hash);
    return it == index.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
