#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void GraphicRaycaster::Raycast(const Vector2& point, std::vector<RaycastResult>& out, int canvasIndex) const {
    const auto* canvas = GetComponent<Canvas>();
    if (!canvas || !isActiveAndEnabled()) return;
    // Groups above the canvas still count.
    bool blocks = true;
    if (Transform* p = transform().parent()) blocks = CanvasGroup::CombinedBlocksRaycasts(*p);
    int depth = 0;
    Visit(transform(), *canvas, point, blocks, out, canvasIndex, depth);
}

void GraphicRaycaster::Visit(const Transform& t, const Canvas& canvas, const Vector2& point, bool blocks,
                             std::vector<RaycastResult>& out, int canvasIndex, int& depth) const {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (&t != &transform())
        if (auto* nested = go.GetComponent<Canvas>(); nested && nested->isActiveAndEnabled() && nested->overrideSorting) return;
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : (blocks && g->blocksRaycasts);
    }
    const auto* rt = dynamic_cast<const RectTransform*>(&t);
    for (IClipper* clip : go.GetComponents<IClipper>()) {
        auto* c = dynamic_cast<Component*>(clip);
        if (c && c->isActiveAndEnabled() && rt && !RectTransformUtility::RectangleContainsScreenPoint(*rt, point, nullptr)) return;
    }
    if (blocks) {
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (g->Raycast(point, nullptr)) {
                out.push_back(RaycastResult{Ref<GameObject>(const_cast<GameObject&>(go)), point, canvas.sortingOrder(), canvasIndex, depth});
                break;
            }
        }
    }
    ++depth;
    for (Transform* child : t.children()) Visit(*child, canvas, point, blocks, out, canvasIndex, depth);
}

}  // namespace engine
