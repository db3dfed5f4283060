/*
 * Collects the graphics of one canvas that lie under a point by walking its object tree, parents
 * before children. Raycast works out what the groups above the canvas allow, and Visit carries
 * that setting down by value while one depth counter is shared by the whole walk. Later objects
 * therefore get higher depths, which the event system sorts by.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRoles.h"

namespace engine {

void GraphicRaycaster::Raycast(const Vector2& point, std::vector<RaycastResult>& out, int canvasIndex) const {
    const auto* canvas = GetComponent<Canvas>();
    if (!canvas || !isActiveAndEnabled()) return;
    // Groups above the canvas still count.
    bool blocks = true;
    // Starts at the parent because Visit applies a group on the canvas object itself.
    if (Transform* p = transform().parent()) blocks = CanvasGroup::CombinedBlocksRaycasts(*p);
    int depth = 0;
    Visit(transform(), *canvas, point, blocks, out, canvasIndex, depth);
}

void GraphicRaycaster::Visit(const Transform& t, const Canvas& canvas, const Vector2& point, bool blocks,
                             std::vector<RaycastResult>& out, int canvasIndex, int& depth) const {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // One pass over the components: this runs for every object of every canvas per pointer.
    const Graphic* target = nullptr;
    bool clips = false;
    for (const auto& up : go.components()) {
        const Component* c = up.get();
        if (!c->isActiveAndEnabled()) continue;
        const UIRoles& roles = UIRoles::Of(*c);
        if (roles.graphic) {
            const auto* g = static_cast<const Graphic*>(c);
            // The first enabled raycast target on the object is the one tested.
            if (!target && g->raycastTarget) target = g;
        } else if (roles.canvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            // A group that ignores its parents can turn hits back on below a blocking one, which
            // is why blocks being false doesn't end the walk.
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : (blocks && group->blocksRaycasts);
        } else if (roles.clipper) {
            clips = true;
        } else if (roles.canvas && &t != &transform() && static_cast<const Canvas*>(c)->overrideSorting) {
            // The root is exempt from this test, or a canvas with its own sorting would never be
            // walked.
            return;  // raycast as a canvas of its own
        }
    }
    const auto* rt = dynamic_cast<const RectTransform*>(&t);
    // Outside the clipping rect the whole subtree is dropped, the clipping object's own graphic
    // included.
    if (clips && rt && !RectTransformUtility::RectangleContainsScreenPoint(*rt, point, nullptr)) return;
    if (blocks && target && target->Raycast(point, nullptr))
        out.push_back(RaycastResult{Ref<GameObject>(const_cast<GameObject&>(go)), point, canvas.sortingOrder(), canvasIndex, depth});
    // Counts visited objects whether hit or not, so depth reflects drawing order rather than the
    // number of hits.
    ++depth;
    for (Transform* child : t.children()) Visit(*child, canvas, point, blocks, out, canvasIndex, depth);
}

}  // namespace engine
