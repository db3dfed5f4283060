/*
 * Combines the settings of the canvas groups on a transform and its ancestors, walking upwards
 * afresh at each call with nothing cached.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
template <class F>
void ForGroups(const Transform& t, F&& f) {
    for (const Transform* node = &t; node; node = node->parent()) {
        for (CanvasGroup* g : node->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            // The group is visited before its ignoreParentGroups is tested, so its own setting
            // still counts. A false from `f` ends the walk early, once the answer can no longer
            // change.
            if (!f(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::CombinedAlpha(const Transform& t) {
    float a = 1.0f;
    // Returns true throughout because each further group can still change the product: 0.5 under
    // 0.5 gives 0.25.
    ForGroups(t, [&](const CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool CanvasGroup::CombinedInteractable(const Transform& t) {
    bool on = true;
    ForGroups(t, [&](const CanvasGroup& g) { on = on && g.interactable; return on; });
    return on;
}

bool CanvasGroup::CombinedBlocksRaycasts(const Transform& t) {
    bool on = true;
    ForGroups(t, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; return on; });
    return on;
}

}  // namespace engine
