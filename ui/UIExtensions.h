#pragma once
// Scroll arithmetic for vertical lists: where to scroll so that an item sits in the middle of
// the view, a distance in view units as a normalized scroll step, and a rect's box seen from
// another transform.
#include "engine/math/Bounds.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class UIExtensions {
public:
    // The vertical normalized position (0..1) that centres `target` in the view, as far as the
    // content allows. Content not taller than its view has nowhere to go: the current position.
    static float GetNormalizedScroll(const engine::ScrollRect& view, const engine::RectTransform& target);
    // `distance` over the content's overhang on `axis` (0 x, 1 y); 0 when nothing overhangs.
    static float NormalizeScrollDistance(const engine::ScrollRect& view, int axis, float distance);
    // The box around the source rect's four world corners, in the target's local space.
    static engine::Bounds TransformBoundsTo(const engine::RectTransform& source, const engine::Transform& target);
};
