#include "ui/VerticalScrollRestricter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

void VerticalScrollRestricter::Awake() {
    scrollRect_ = GetComponent<engine::ScrollRect>();
    if (!scrollRect_) return;
    engine::Ref<VerticalScrollRestricter> self(this);
    token_ = scrollRect_->onValueChanged.AddListener([self](engine::Vector2) {
        if (!self || !self->scrollRect_) return;
        engine::ScrollRect& scroll = *self->scrollRect_;
        const float position = scroll.verticalNormalizedPosition();
        if (position < self->_bottomAllowedScroll) scroll.SetVerticalNormalizedPosition(std::max(position, self->_bottomAllowedScroll));
    });
}

void VerticalScrollRestricter::OnDestroy() {
    if (scrollRect_) scrollRect_->onValueChanged.RemoveListener(token_);
}
