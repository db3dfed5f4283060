/*
 * Maps pointer positions and code writes to a clamped value, and moves the fill and handle to
 * match. A press or drag goes through UpdateDrag and SetNormalizedValue to Set, which stores the
 * value, updates the visuals and then raises the event.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    auto clamp = [this](float x) { return Mathf::Max(minValue_, Mathf::Min(x, maxValue_)); };
    float out = clamp(v);
    // Rounding can leave the range, hence the second clamp: with a maximum of 2.7, a value of 2.7
    // rounds to 3 and returns to 2.7.
    if (wholeNumbers_) out = clamp(Mathf::Round(out));
    return out;
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value is unchanged, yet its fraction may differ: 0.5 is halfway
    // in 0 to 1 but a quarter of 0 to 2.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction, so the slider shows its start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    // Raised last, so a handler sees the new value and the moved visuals.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // A reversed fill is pinned to the far end: a fraction of 0.25 spans anchors 0.75 to 1.
        // The other axis keeps its anchors.
        if (reversed) {
            mn[axis] = 1.0f - t;
            mx[axis] = 1.0f;
        } else {
            mn[axis] = 0.0f;
            mx[axis] = t;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        mn[axis] = mx[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, data.position, nullptr, local)) return;
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const Rect r = rt->rect();
    float t = horizontal ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x) : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // Runs before the checks, so the pressed state is recorded for any button.
    Selectable::OnPointerDown(data);
    if (!IsInteractable() || data.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable() || data.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(data);
}

// Dragging starts without first covering the threshold distance.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
