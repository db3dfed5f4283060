/*
 * Moves a content rect under a view rect and keeps it within the view's edges. Drags, the wheel
 * and LateUpdate each propose an anchored position, let CalculateOffset measure the overshoot
 * where the movement type calls for it, and write through SetContentAnchoredPosition, which drops
 * locked axes. Normalized writes go through SetNormalized instead. While a drag lasts, LateUpdate
 * derives velocity_ from prevPosition_; after release it spends that velocity. Change events pass
 * through RaiseIfChanged, which compares against lastRaised_.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Damps an overshoot so that it approaches viewSize but never reaches it, keeping its sign. With a
// view of 100, an overshoot of 100 gives (1 - 1/1.55) * 100, about 35.5. An empty view returns 0
// to avoid dividing by zero.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}
}  // namespace

// Null when no viewport is set and the object's own transform is not a RectTransform, so callers
// check it.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::GetBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    viewMin = view->rect().min();
    viewMax = view->rect().max();
    if (!c) {
        contentMin = viewMin;
        contentMax = viewMax;
        return;
    }
    // All the corners go through this matrix, so scaled or rotated content is measured by its
    // axis-aligned box in view space.
    const Matrix4x4 toView = view->worldToLocalMatrix() * c->localToWorldMatrix();
    contentMin = Vector2(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    contentMax = -contentMin;
    for (const Vector3& corner : c->GetLocalCorners()) {
        Vector3 p = toView.MultiplyPoint3x4(corner);
        contentMin = Vector2::Min(contentMin, Vector2(p.x, p.y));
        contentMax = Vector2::Max(contentMax, Vector2(p.x, p.y));
    }
    // Content smaller than the view is treated as view-sized, grown about its pivot, so that it
    // has nothing to scroll and stays where it is put.
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 100, content of 60 and a pivot of 0.5, the excess of 40 is split 20 and
        // 20; a pivot of 0 puts it all on the max side.
        const float excess = (viewMax[axis] - viewMin[axis]) - (contentMax[axis] - contentMin[axis]);
        if (excess > 0.0f) {
            const float pivot = c->pivot()[axis];
            contentMin[axis] -= excess * pivot;
            contentMax[axis] += excess * (1.0f - pivot);
        }
    }
}

float ScrollRect::GetNormalized(int axis) const {
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    const float hidden = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
    // With nothing hidden the division below would be by zero, so the answer is just one end or
    // the other.
    if (hidden <= 0.0f) return vMin[axis] > cMin[axis] ? 1.0f : 0.0f;
    return (vMin[axis] - cMin[axis]) / hidden;
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    const float hidden = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
    // The inverse of GetNormalized: for 0.25 with 200 hidden, the content's min edge belongs 50
    // below the view's.
    const float targetMin = vMin[axis] - value * hidden;
    Vector2 ap = c->anchoredPosition();
    const float next = ap[axis] + targetMin - cMin[axis];
    // A real move also ends the glide on this axis, or inertia would carry the content away from
    // the position just set.
    if (std::fabs(next - ap[axis]) > 0.01f) {
        ap[axis] = next;
        c->SetAnchoredPosition(ap);
        velocity_[axis] = 0.0f;
    }
    RaiseIfChanged();
}

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    // Both axes move before one raise.
    const bool wasNotifying = notifying_;
    // Silences the raise inside each SetNormalized. The old flag is restored rather than cleared,
    // so a call made from inside a handler stays silent.
    notifying_ = true;
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
    notifying_ = wasNotifying;
    RaiseIfChanged();
}

void ScrollRect::RaiseIfChanged() {
    if (notifying_) return;
    const Vector2 now = normalizedPosition();
    if (now.x == lastRaised_.x && now.y == lastRaised_.y) return;
    // Stored before the handler runs, while notifying_ makes any nested raise return at once.
    lastRaised_ = now;
    notifying_ = true;
    onValueChanged.Invoke(now);
    notifying_ = false;
    // What the handler wrote is the position now; it is not raised again.
    lastRaised_ = normalizedPosition();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
}

// Returns the correction to add after moving by delta so that no gap shows at an edge. With a view
// of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap at the min edge and gives -20.
// GetBounds grows small content to the view's size, so at most one edge per axis has a gap. The
// 0.001 margins ignore rounding noise.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 vMin, vMax, cMin, cMax;
    GetBounds(vMin, vMax, cMin, cMax);
    if (horizontal) {
        const float minOffset = vMin.x - (cMin.x + delta.x);
        const float maxOffset = vMax.x - (cMax.x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = vMax.y - (cMax.y + delta.y);
        const float minOffset = vMin.y - (cMin.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !view || !content) return;
    // OnDrag measures from this pair, the pointer in view space and the content position at the
    // start.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, nullptr, pointerStartLocal_);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    if (!dragging_ || data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !view || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, nullptr, local)) return;
    // Worked out from the drag's start, not the last frame, so the damping below is never applied
    // to an already damped position.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge; Clamped stops here, while Elastic lets part of
    // the overshoot back in. The offset points back towards the edge, hence the subtraction.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = view->rect().size();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // velocity_ is kept, so LateUpdate can carry on the movement.
    if (data.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!isActiveAndEnabled() || !c) return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1.0f;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // With one free axis the stronger wheel direction drives it: a plain vertical wheel also
        // scrolls a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // An Elastic overshoot is left for LateUpdate to spring back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Outside the edge the spring takes over from inertia on that axis, aiming at the
            // position plus its correction.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity,
                                                   std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second. Speeds under 1 become zero so that
                // the glide ends.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in a share of the newest speed, a fifth at a dt of 0.02, so one uneven frame does
        // not decide the release speed.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Updated outside drags too, so the first frame of a drag does not measure older movement.
    prevPosition_ = c->anchoredPosition();
    RaiseIfChanged();
}

void ScrollRect::Start() {
    // Takes the starting position as already raised, so it does not count as a change.
    lastRaised_ = normalizedPosition();
    if (content) prevPosition_ = content->anchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

}  // namespace engine
