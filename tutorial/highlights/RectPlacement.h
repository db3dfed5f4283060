#pragma once
// Screen rectangles of UI rects, as the overlay and its proxy place themselves over a target.
#include "engine/math/Rect.h"

namespace engine {
class RectTransform;
}

namespace UI::Highlights {

// The axis-aligned box of the rect's four world corners.
engine::Rect WorldRect(const engine::RectTransform& rect);
// Makes `rect` cover `world` (world coordinates), whatever its anchors, pivot and scale;
// touches nothing that is already in place.
void CoverWorldRect(engine::RectTransform& rect, const engine::Rect& world);

}  // namespace UI::Highlights
