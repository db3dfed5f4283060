/*
 * Receives the pointer events of the village screen, filters them by the village rectangle and
 * hands them first to the village controller, then to the listeners. Presses and releases skip the
 * filter and drive pointerDown, which Update reads to raise the touch-held events. The input lock
 * stops clicks alone. Drags are tracked by pointer id so that a begin that was passed on gets its
 * end.
 */
#include "foundation/input/KostilReceiver.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Quenth {

template <class Handler>
Handler* KostilReceiver::Village() const {
    // A cross-cast from the component to the asked handler interface; it gives null when the link
    // is empty or the controller lacks that interface, so callers test the result.
    return dynamic_cast<Handler*>(villageController.Get());
}

void KostilReceiver::Start() {
    // Both checks only log. Later calls test the links again and skip the work that needs them.
    if (!_uIVillageManager || !dynamic_cast<IMenuSwitchboard*>(_uIVillageManager.Get()))
        engine::Debug::LogError("KostilReceiver has no village menu switchboard");
    if (!villageController) engine::Debug::LogError("KostilReceiver has no village controller");
}

void KostilReceiver::Update() {
    if (!pointerDown) return;
    onTouch.Invoke();
    // A listener of onTouch may have ended the press.
    if (!pointerDown) return;
    auto* menus = dynamic_cast<IMenuSwitchboard*>(_uIVillageManager.Get());
    // Without a switchboard the second event stays silent, as nothing can tell whether a menu is
    // open.
    if (menus && menus->AllIsInactive()) onTouchWhenInactive.Invoke();
}

bool KostilReceiver::InsideVillage(const engine::PointerEventData& data) const {
    if (!villageController) return false;
    // Screen-space overlay: the rectangle is tested in screen pixels without a camera.
    auto* rect = dynamic_cast<engine::RectTransform*>(&villageController->transform());
    return rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, data.position, nullptr);
}

void KostilReceiver::OnPointerDown(engine::PointerEventData& data) {
    pointerDown = true;
    OnPointerDownEvent.Invoke(data);
}

void KostilReceiver::OnPointerUp(engine::PointerEventData& data) {
    pointerDown = false;
    OnPointerUpEvent.Invoke(data);
}

void KostilReceiver::OnPointerClick(engine::PointerEventData& data) {
    // A click is judged by where the pointer is now, at release, not by where the press began.
    if (_lockInput || !InsideVillage(data)) return;
    if (auto* village = Village<engine::IPointerClickHandler>()) village->OnPointerClick(data);
    OnPointerClickEvent.Invoke(data);
}

void KostilReceiver::OnBeginDrag(engine::PointerEventData& data) {
    if (!InsideVillage(data)) return;
    _forwardedDrags.insert(data.pointerId);
    if (auto* village = Village<engine::IBeginDragHandler>()) village->OnBeginDrag(data);
    OnBeginDragEvent.Invoke(data);
}

void KostilReceiver::OnDrag(engine::PointerEventData& data) {
    if (!InsideVillage(data)) return;
    if (auto* village = Village<engine::IDragHandler>()) village->OnDrag(data);
    OnDragEvent.Invoke(data);
}

void KostilReceiver::OnEndDrag(engine::PointerEventData& data) {
    // erase returns how many ids it removed, so 1 means this pointer's begin went on. The id is
    // cleared here, before the position test, so it can't linger into a later drag.
    const bool begun = _forwardedDrags.erase(data.pointerId) > 0;
    if (!begun && !InsideVillage(data)) return;
    if (auto* village = Village<engine::IEndDragHandler>()) village->OnEndDrag(data);
    OnEndDragEvent.Invoke(data);
}

}  // namespace Quenth
