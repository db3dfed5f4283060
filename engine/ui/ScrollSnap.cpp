/*
 * Glides a ScrollRect's content until a chosen child is centred in the view. OnBeginDrag records
 * where and when a drag started; OnEndDrag picks a target from that and hands it to ScrollToIndex,
 * which sets current_ and snapping_. LateUpdate then closes part of the gap each frame, and Settle
 * places the content exactly and reports the item. A new drag clears snapping_ and so abandons the
 * glide.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Inactive children are skipped and take no index: if the second of three is inactive, index 1 is
// the third.
RectTransform* ScrollSnap::Item(int index) const {
    auto* scroll = GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || index < 0) return nullptr;
    int i = 0;
    for (Transform* child : content->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject().activeInHierarchy()) continue;
        if (i++ == index) return rt;
    }
    return nullptr;
}

int ScrollSnap::itemCount() const {
    int n = 0;
    while (Item(n)) ++n;
    return n;
}

// Added to the content's position, this centres the item: a view centre of 0 and an item centre of
// 300 give -300. A missing item or view gives 0.
float ScrollSnap::CentringDelta(int index) const {
    auto* scroll = GetComponent<ScrollRect>();
    RectTransform* item = Item(index);
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!item || !view) return 0.0f;
    const int a = static_cast<int>(axis);
    const Vector3 itemCentre = view->InverseTransformPoint(item->TransformPoint(item->rect().center()));
    return view->rect().center()[a] - Vector2(itemCentre)[a];
}

int ScrollSnap::NearestIndex() const {
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; Item(i); ++i) {
        const float d = std::fabs(CentringDelta(i));
        // The strict comparison keeps the lower index on a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void ScrollSnap::ScrollToIndex(int index, bool animate) {
    const int n = itemCount();
    if (n == 0) return;
    // Clamping lets Next on the last item, or a swipe past either end, stay on that item.
    current_ = index < 0 ? 0 : (index >= n ? n - 1 : index);
    snapping_ = true;
    if (auto* scroll = GetComponent<ScrollRect>()) scroll->StopMovement();
    if (!animate) Settle();
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    snapping_ = false;
    auto* scroll = GetComponent<ScrollRect>();
    if (RectTransform* content = scroll ? scroll->content.Get() : nullptr)
        dragStartPosition_ = content->anchoredPosition()[static_cast<int>(axis)];
    dragStartTime_ = Time::unscaledTime();
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    auto* scroll = GetComponent<ScrollRect>();
    if (!scroll) return;
    RectTransform* content = scroll->content.Get();
    if (!content) return;
    int target = NearestIndex();
    // The average speed of the whole drag: the scroll view's own velocity is smoothed over
    // frames and reads low for a short flick.
    const float moved = content->anchoredPosition()[static_cast<int>(axis)] - dragStartPosition_;
    // The floor avoids dividing by zero when a drag starts and ends within one frame. A move of
    // -60 in 0.05 seconds is 1200 per second, above the default 800, and counts as a swipe.
    const float seconds = std::max(Time::unscaledTime() - dragStartTime_, 1.0f / 60.0f);
    // Content moving towards lower coordinates brings the following items in.
    if (target == current_ && std::fabs(moved) / seconds >= swipeVelocity) target += moved < 0.0f ? 1 : -1;
    ScrollToIndex(target);
}

void ScrollSnap::Settle() {
    auto* scroll = GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (content) {
        const int a = static_cast<int>(axis);
        Vector2 p = content->anchoredPosition();
        p[a] += CentringDelta(current_);
        content->SetAnchoredPosition(p);
    }
    snapping_ = false;
    if (current_ != reported_) {
        // Updated before the event, so a handler that scrolls again compares with the new item.
        // The initial -1 lets the first settle on item 0 be reported.
        reported_ = current_;
        onItemSelected.Invoke(current_);
    }
}

void ScrollSnap::LateUpdate() {
    auto* scroll = GetComponent<ScrollRect>();
    if (!snapping_ || !scroll || scroll->dragging()) return;
    RectTransform* content = scroll->content.Get();
    if (!content) return;
    const float delta = CentringDelta(current_);
    if (std::fabs(delta) < 0.5f) {
        Settle();
        return;
    }
    // Leftover inertia in the scroll view would otherwise move the content as well.
    scroll->StopMovement();
    const int a = static_cast<int>(axis);
    // The exponential makes the glide independent of frame rate: a speed of 12 over 1/60 second
    // closes about 18% of the gap.
    const float step = 1.0f - std::exp(-snapSpeed * Time::unscaledDeltaTime());
    Vector2 p = content->anchoredPosition();
    p[a] += delta * step;
    content->SetAnchoredPosition(p);
}

}  // namespace engine
