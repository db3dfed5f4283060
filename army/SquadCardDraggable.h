#pragma once
// A card widget that takes taps, a long press and drags: dragged, it leaves its (masked) list
// for the safe-area root and follows the finger; dropped, it goes back to the end of its list
// and tells whoever listens, who decides what the drop means.
#include "army/SquadCard.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class SquadCardDraggable : public SquadCard,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    static constexpr float LongPressSeconds = 0.5f;

    engine::Event<::UnitAndLevel> OnTappedUnit;
    engine::Event<SquadCardDraggable&> OnTappedCard;
    engine::Event<::UnitAndLevel> OnLongPress;
    engine::Event<::UnitAndLevel> OnTryDrop;
    engine::Event<SquadCardDraggable&> OnDragCardBegin;
    engine::Event<::UnitAndLevel> OnDragBegin;
    // A drag that ended without a drop: the widget was disabled while dragged.
    engine::Event<SquadCardDraggable&> OnDragCancelled;

    // The safe-area root: a dragged widget is drawn there, clipped by no list.
    static engine::Transform* NotMasked();

    bool Dragged() const { return _dragged; }
    bool Pressed() const { return _pressed; }
    engine::RectTransform* Parent() const { return _parent.Get(); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool _pressed = false;
    bool _dragged = false;
    float _downClickTime = 0.0f;
    engine::Vector2 _dragDelta;
    engine::Ref<engine::RectTransform> _parent;
};
