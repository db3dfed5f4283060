/*
 * Turns pointer callbacks into card events, using two flags: pressed runs from pointer down to
 * release or long press, dragged from the start of a drag to its end. Pointer down records the
 * time and the grab offset that the later long-press check and drag moves rely on. A drag moves
 * the card under the safe-area root and its end brings it back to the parent remembered in Awake.
 * Disabling the card clears the state and reports an interrupted drag separately from a drop.
 */
#include "army/SquadCardDraggable.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

engine::Transform* SquadCardDraggable::NotMasked() { return &SafeAreaSingletone::Instance().transform(); }

// The home list is read once, here; moving the card to another list later does not change where a
// drop returns it. It stays empty when the parent is not a RectTransform.
void SquadCardDraggable::Awake() {
    if (engine::Transform* parent = transform().parent()) _parent = dynamic_cast<engine::RectTransform*>(parent);
}

void SquadCardDraggable::OnPointerDown(engine::PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    _downClickTime = engine::Time::time();
    _pressed = true;
    const engine::Vector3 at = transform().position();
    // Keeps the grabbed point under the finger. With the card at (100, 200) and the finger at
    // (110, 190) the offset is (-10, 10), so a finger at (150, 190) puts the card at (140, 200).
    _dragDelta = engine::Vector2(at.x, at.y) - data.position;
}

void SquadCardDraggable::OnPointerUp(engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    _pressed = false;
}

void SquadCardDraggable::Update() {
    if (_pressed && !_dragged && engine::Time::time() - _downClickTime > LongPressSeconds) {
        // Clearing the flag makes the long press fire once per press, not on each later frame.
        _pressed = false;
        OnLongPress.Invoke(UnitAndLevel());
    }
}

void SquadCardDraggable::OnPointerClick(engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    OnTappedUnit.Invoke(UnitAndLevel());
    OnTappedCard.Invoke(*this);
}

void SquadCardDraggable::OnBeginDrag(engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // Set before the events go out, so listeners already see the card as dragged; OnDrag and
    // OnEndDrag ignore calls without it.
    _dragged = true;
    AudioManager::Play(EventNames::Drag_Card);
    OnDragCardBegin.Invoke(*this);
    OnDragBegin.Invoke(UnitAndLevel());
    // Listeners have run by now and saw the card still in its list. The true keeps its world
    // position, so it does not jump when the parent changes.
    if (engine::Transform* root = NotMasked()) transform().SetParent(root, true);
}

void SquadCardDraggable::OnDrag(engine::PointerEventData& data) {
    if (!isActiveAndEnabled() || !_dragged) return;
    const engine::Vector2 at = data.position + _dragDelta;
    transform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
}

void SquadCardDraggable::OnEndDrag(engine::PointerEventData&) {
    if (!isActiveAndEnabled() || !_dragged) return;
    _dragged = false;
    engine::RectTransform* parent = _parent.Get();
    if (parent) {
        transform().SetParent(parent, true);
        transform().SetAsLastSibling();
    }
    // The card is back in its list before listeners decide about the drop, and the layout is
    // rebuilt after them so that it takes in what they changed.
    OnTryDrop.Invoke(UnitAndLevel());
    if (parent) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

void SquadCardDraggable::OnDisable() {
    // Remembered before the reset, so that listeners of the cancel event find the card neither
    // pressed nor dragged.
    const bool wasDragged = _dragged;
    _dragDelta = engine::Vector2::zero();
    _pressed = false;
    _dragged = false;
    _downClickTime = engine::Time::time();
    if (wasDragged) OnDragCancelled.Invoke(*this);
}
