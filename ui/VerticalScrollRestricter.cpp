/*
 * Listens to the scroll view on its own object and puts it back at the lower limit when it goes
 * below.
 */
#include "ui/VerticalScrollRestricter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

void VerticalScrollRestricter::Awake() {
    scrollRect_ = GetComponent<engine::ScrollRect>();
    if (!scrollRect_) return;
    scrollRect_->onValueChanged.AddListener(*this, [this](engine::Vector2) {
        if (!scrollRect_) return;
        engine::ScrollRect& scroll = *scrollRect_;
        const float position = scroll.verticalNormalizedPosition();
        // A position exactly at the limit is left alone, so the correction does not call for
        // another.
        if (position < _bottomAllowedScroll) scroll.SetVerticalNormalizedPosition(std::max(position, _bottomAllowedScroll));
    });
}
