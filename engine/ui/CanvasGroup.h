#pragma once
// Fades and gates a subtree: alpha multiplies down the tree, interactable turns widgets off,
// blocksRaycasts = false lets pointers pass through every graphic below. ignoreParentGroups
// starts afresh instead of combining with the groups above.
#include "engine/scene/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups over `t` (up to its canvas), itself included.
    static float CombinedAlpha(const Transform& t);
    static bool CombinedInteractable(const Transform& t);
    static bool CombinedBlocksRaycasts(const Transform& t);
};

}  // namespace engine
