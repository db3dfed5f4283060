/*
 * Supplies the shared behaviour of canvas graphics: the hit test, the mesh and the layout notice.
 * GetMesh lets PopulateMesh, which subclasses may override, write the quads and then passes them
 * through the modifiers. The vertices carry the plain colour; the canvas groups' alpha enters only
 * through drawnColor.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The cast is unchecked, so the object must have a RectTransform; Raycast, PopulateMesh and
// SetLayoutDirty test for one instead.
RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* camera) const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera) &&
           IsRaycastLocationValid(screenPoint);
}

std::vector<UIVertex> Graphic::GetMesh() const {
    std::vector<UIVertex> v;
    PopulateMesh(v);
    // Each enabled modifier works on the output of the one before, so component order changes the
    // result.
    for (IMeshModifier* m : gameObject().GetComponents<IMeshModifier>())
        if (auto* c = dynamic_cast<Component*>(m); c && c->isActiveAndEnabled()) m->ModifyMesh(v);
    return v;
}

Color Graphic::drawnColor() const {
    Color c = color_;
    // A colour alpha of 0.5 under a combined group alpha of 0.5 gives 0.25.
    c.a *= CanvasGroup::CombinedAlpha(transform());
    return c;
}

void Graphic::PopulateMesh(std::vector<UIVertex>& v) const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return;
    AddQuad(v, rt->rect().min(), rt->rect().max(), color_);
}

void Graphic::AddQuad(std::vector<UIVertex>& v, const Vector2& min, const Vector2& max, const Color& c,
                      const Vector2& uvMin, const Vector2& uvMax) {
    // Corners run from min along y, then across to max and back down; code that reads the quads
    // depends on this order.
    v.push_back({Vector3(min.x, min.y, 0.0f), c, uvMin});
    v.push_back({Vector3(min.x, max.y, 0.0f), c, Vector2(uvMin.x, uvMax.y)});
    v.push_back({Vector3(max.x, max.y, 0.0f), c, uvMax});
    v.push_back({Vector3(max.x, min.y, 0.0f), c, Vector2(uvMax.x, uvMin.y)});
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Both appearing and disappearing can change the space a layout gives out.
void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

Vector2 RawImage::rectMin() const { return rectTransform().rect().min(); }
Vector2 RawImage::rectMax() const { return rectTransform().rect().max(); }

}  // namespace engine
