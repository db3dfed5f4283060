/*
 * Turns pointer callbacks into events and calls on the controller. Down and up set pointerDown
 * without testing the rectangle, and Update polls that flag. Click, begin and drag stop at once
 * when Inside fails, while begin and end share _forwardedDrags, keyed by pointer id.
 */
#include "tools/editor/VillageEditorTouchReceiver.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tools/editor/VillageEditorController.h"

namespace VillageEditor {

void VillageEditorTouchReceiver::Update() {
    if (!pointerDown) return;
    onTouch.Invoke();
    // The flag is read again because a listener of onTouch may have cleared it.
    if (pointerDown && CanRotate) onTouchWhenInactive.Invoke();
}

bool VillageEditorTouchReceiver::Inside(const engine::PointerEventData& data) {
    // No controller gives false, so callers may use VillageController after a true result without
    // a null test.
    engine::RectTransform* rect = VillageController ? VillageController->ScreenRect() : nullptr;
    return rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, data.position, nullptr);
}

void VillageEditorTouchReceiver::OnPointerDown(engine::PointerEventData& data) {
    pointerDown = true;
    OnPointerDownEvent.Invoke(data);
}

void VillageEditorTouchReceiver::OnPointerUp(engine::PointerEventData& data) {
    pointerDown = false;
    OnPointerUpEvent.Invoke(data);
}

void VillageEditorTouchReceiver::OnPointerClick(engine::PointerEventData& data) {
    if (!Inside(data)) return;
    VillageController->OnPointerClick(data);
    OnPointerClickEvent.Invoke(data);
}

void VillageEditorTouchReceiver::OnBeginDrag(engine::PointerEventData& data) {
    if (!Inside(data)) return;
    _forwardedDrags.insert(data.pointerId);
    VillageController->OnBeginDrag(data);
    OnBeginDragEvent.Invoke(data);
}

void VillageEditorTouchReceiver::OnDrag(engine::PointerEventData& data) {
    if (!Inside(data)) return;
    VillageController->OnDrag(data);
    OnDragEvent.Invoke(data);
}

void VillageEditorTouchReceiver::OnEndDrag(engine::PointerEventData& data) {
    // The id is erased before the rectangle test, so it is spent wherever the drag ends.
    const bool begun = _forwardedDrags.erase(data.pointerId) > 0;
    if (!begun && !Inside(data)) return;
    if (VillageController) VillageController->OnEndDrag(data);
    OnEndDragEvent.Invoke(data);
}

}  // namespace VillageEditor
