/*
 * Stretches a UI rect through its anchors, so it keeps following its parent's size.
 */
#include "foundation/geometry/ExtensionMethods.h"

#include "engine/ui/RectTransform.h"

void ExtensionMethods::SetFilled(engine::RectTransform& rect) {
    rect.SetAnchors(engine::Vector2::zero(), engine::Vector2::one());
    rect.SetOffsetMin(engine::Vector2::zero());
    rect.SetOffsetMax(engine::Vector2::zero());
}
