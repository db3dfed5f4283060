/*
 * Measures a UI rect as an axis-aligned box in world coordinates and fits another rect to such a
 * box, size first and then position.
 */
#include "tutorial/highlights/RectPlacement.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace UI::Highlights {

engine::Rect WorldRect(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Taking extremes over all corners keeps the box right when the rect is rotated or mirrored
    // and the first corner is not the lowest.
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

void CoverWorldRect(engine::RectTransform& rect, const engine::Rect& world) {
    const engine::Vector3 scale = rect.lossyScale();
    // Sizes are local, so the scale is divided out: 200 world units at scale 2 need a width of
    // 100. A zero scale counts as 1 to avoid dividing by zero.
    const float width = world.width / (scale.x != 0.0f ? scale.x : 1.0f);
    const float height = world.height / (scale.y != 0.0f ? scale.y : 1.0f);
    if (rect.rect().width != width) rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    if (rect.rect().height != height) rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // The pivot sits where it would on the covered rectangle.
    const engine::Vector2 pivot = rect.pivot();
    // With xMin 100, width 200 and pivot 0.5 the position becomes 200.
    const engine::Vector3 at(world.xMin() + world.width * pivot.x, world.yMin() + world.height * pivot.y, 0.0f);
    if (!(rect.position() == at)) rect.SetPosition(at);
}

}  // namespace UI::Highlights
