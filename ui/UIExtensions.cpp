/*
 * Brings the corners of content and item into the view rect's local space, so that sizes and
 * distances share one scale. GetNormalizedScroll measures how far the item is off the view's
 * centre, and NormalizeScrollDistance turns that into a share of the scrollable range. Nothing
 * here moves the scroll view; the result is for the caller to apply.
 */
#include "ui/UIExtensions.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// A scroll view without a viewport is measured by its own rect; null when its transform is not a
// RectTransform.
const engine::RectTransform* ViewRect(const engine::ScrollRect& view) {
    if (view.viewport) return view.viewport.Get();
    return dynamic_cast<const engine::RectTransform*>(&view.transform());
}

engine::Bounds RectBounds(const engine::RectTransform& rect) {
    const engine::Rect r = rect.rect();
    return engine::Bounds({r.center().x, r.center().y, 0.0f}, {r.width, r.height, 0.0f});
}

}  // namespace

engine::Bounds UIExtensions::TransformBoundsTo(const engine::RectTransform& source, const engine::Transform& target) {
    const auto corners = source.GetWorldCorners();
    engine::Vector3 min = target.InverseTransformPoint(corners[0]);
    engine::Vector3 max = min;
    // All the corners count, since a rotated rect can have its extremes at any of them.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const engine::Vector3 p = target.InverseTransformPoint(corners[i]);
        min = engine::Vector3::Min(min, p);
        max = engine::Vector3::Max(max, p);
    }
    engine::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

float UIExtensions::NormalizeScrollDistance(const engine::ScrollRect& view, int axis, float distance) {
    const engine::RectTransform* viewRect = ViewRect(view);
    if (!viewRect) return 0.0f;
    const engine::Bounds viewBounds = RectBounds(*viewRect);
    const engine::Bounds content = view.content ? TransformBoundsTo(*view.content, *viewRect) : engine::Bounds();
    const float range = content.size()[axis] - viewBounds.size()[axis];
    // Content no larger than its view cannot scroll; dividing would give an infinite or reversed step.
    if (range <= 0.0f) return 0.0f;
    return distance / range;
}

float UIExtensions::GetNormalizedScroll(const engine::ScrollRect& view, const engine::RectTransform& target) {
    const engine::RectTransform* viewRect = ViewRect(view);
    if (!viewRect) return view.verticalNormalizedPosition();
    const engine::Bounds item = TransformBoundsTo(target, *viewRect);
    // An item 150 below the centre gives d = 150. With content 1000 high in a view of 400 the
    // range is 600 and the step 0.25, so a position of 0.8 becomes 0.55.
    const float d = RectBounds(*viewRect).center.y - item.center.y;
    return engine::Mathf::Clamp01(view.verticalNormalizedPosition() - NormalizeScrollDistance(view, 1, d));
}
