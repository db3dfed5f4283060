/*
 * Turns an item into a normalized vertical scroll position, then sets it directly or hands it to
 * Scroll, which tweens the view there.
 */
#include "ui/ScrollHelper.h"

#include "engine/ui/ScrollRect.h"
#include "foundation/layout/UITweens.h"
#include "ui/UIExtensions.h"

namespace UI::Elements {

void ScrollHelper::ScrollToItem(const engine::RectTransform& item, bool animate) {
    if (!_scrollRect) return;
    const float target = UIExtensions::GetNormalizedScroll(*_scrollRect, item);
    if (animate) Scroll(target);
    else _scrollRect->SetVerticalNormalizedPosition(target);
}

void ScrollHelper::Scroll(float normalizedPosition) {
    if (!_scrollRect) return;
    // Two tweens running on the same scroll position would work against each other.
    _tween.Kill();
    _tween = UITweens::VerticalNormalizedPosition(*_scrollRect, normalizedPosition, _time).SetEase(_ease);
}

}  // namespace UI::Elements
