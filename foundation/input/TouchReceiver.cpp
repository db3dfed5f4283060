#include "foundation/input/TouchReceiver.h"

#include "engine/math/Vector2.h"
#include "foundation/input/DragThreshold.h"

namespace Quenth {

void TouchReceiver::Update() {
    if (_pointerDown) onTouch.Invoke();
}

void TouchReceiver::OnPointerDown(engine::PointerEventData& data) {
    _pointerDown = true;
    OnPointerDownEvent.Invoke(data);
}

void TouchReceiver::OnPointerUp(engine::PointerEventData& data) {
    _pointerDown = false;
    OnPointerUpEvent.Invoke(data);
}

void TouchReceiver::OnPointerClick(engine::PointerEventData& data) {
    if (_lockInput || data.dragging) return;
    // The event system's own click test allows a release far from the press when no drag step
    // ran in between (a release in the frame of the move); this keeps taps short.
    if (engine::Vector2::Distance(data.pressPosition, data.position) >= PixelDragThreshold()) return;
    onClick.Invoke(data);
    OnPointerClickEvent.Invoke(data);
}

void TouchReceiver::OnBeginDrag(engine::PointerEventData& data) { OnBeginDragEvent.Invoke(data); }
void TouchReceiver::OnDrag(engine::PointerEventData& data) { OnDragEvent.Invoke(data); }
void TouchReceiver::OnEndDrag(engine::PointerEventData& data) { OnEndDragEvent.Invoke(data); }

}  // namespace Quenth
