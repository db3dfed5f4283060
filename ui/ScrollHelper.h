#pragma once
// Scrolls a vertical scroll view so that an item sits in the middle of the view, animated or at
// once, and passes on the view's drag events.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace UI::Elements {

class ScrollHelper : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    engine::Ref<engine::ScrollRect> _scrollRect;
    float _time = 0.5f;
    engine::tween::Ease _ease = engine::tween::Ease::OutSine;

    engine::Event<> BeginDrag;
    engine::Event<> Dragging;
    engine::Event<> EndDrag;

    void ScrollToItem(const engine::RectTransform& item, bool animate);
    // Replaces a scroll still running, without finishing it.
    void Scroll(float normalizedPosition);

    void OnBeginDrag(engine::PointerEventData&) override { BeginDrag.Invoke(); }
    void OnDrag(engine::PointerEventData&) override { Dragging.Invoke(); }
    void OnEndDrag(engine::PointerEventData&) override { EndDrag.Invoke(); }

private:
    engine::tween::Tween _tween;
};

}  // namespace UI::Elements
