/*
 * Turns raw pointer events into a press animation and a delayed click. A press sets down and
 * starts BreakWatch, which polls the pointer each frame; the press then ends either in a click on
 * release or in OnClickBroken when the pointer has left the touch area. The down flag is shared by
 * these paths, and whichever ends the press clears it, so one press cannot click twice. Press and
 * release tweens replace each other, both working from the scale stored in Awake.
 */
#include "ui/ButtonAnimator.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

engine::RectTransform* ButtonAnimator::TweenTarget() const { return _tweenTarget ? _tweenTarget.Get() : _rect.Get(); }

void ButtonAnimator::Awake() {
    _button = GetComponent<engine::Button>();
    _rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (_button) {
        _button->colorTint = false;
        _button->SetInteractable(false);
    }
    // Read before the first press, since the press, the release and the touch area all treat this
    // as the unpressed scale.
    if (auto* target = TweenTarget()) _originalScale = target->localScale();
}

void ButtonAnimator::OnPointerDown(engine::PointerEventData& data) {
    if (!_button || !_button->enabled()) return;
    down = true;
    exit = false;
    PressAnimation();
    StartRoutine(BreakWatch(data.pointerId));
    engine::Audio::Engine().PlayOneShot(ClickSound);
}

engine::Routine ButtonAnimator::BreakWatch(int pointerId) {
    while (down) {
        co_await engine::NextFrame();
        // The release may have come during the wait, in which case OnPointerUp has already dealt
        // with the press.
        if (!down) break;
        const engine::EventSystem* events = engine::EventSystem::current();
        const engine::PointerEventData* pointer = events ? events->GetPointerData(pointerId) : nullptr;
        // A pointer that is gone was released; the release has its own handling.
        if (!pointer) break;
        // Leaving the rect is not enough to cancel: the shrunken button can slip from under a
        // still finger, so the point is also tested against the area at its unpressed size.
        if (exit && !IsInsideTouchArea(pointer->position)) {
            down = false;
            exit = false;
            ReleaseAnimation();
            OnClickBroken.Invoke();
        }
    }
}

void ButtonAnimator::OnPointerUp(engine::PointerEventData& data) {
    if (down && !data.dragging) {
        down = false;
        exit = false;
        // Click has to come before ReleaseAnimation, because it reads the remaining time from _in
        // and ReleaseAnimation kills that tween.
        Click();
        ReleaseAnimation();
    } else {
        // Reached when the pointer was dragging or the press had already ended; the scale is
        // restored without a click.
        ReleaseAnimation();
        down = false;
        exit = false;
    }
}

void ButtonAnimator::OnPointerClick(engine::PointerEventData&) {
    // OnPointerUp clears down in both branches, so a click event that follows it does nothing
    // here.
    if (!down) return;
    down = false;
    Click();
}

void ButtonAnimator::OnPointerExit(engine::PointerEventData&) { exit = true; }

void ButtonAnimator::Click() {
    if (gameObject().activeInHierarchy()) {
        // The click waits, in real time, for the rest of the press animation.
        const float rest = _in.IsActive() && !_in.IsComplete() ? std::max(0.0f, _in.Duration() - _in.Elapsed()) : 0.0f;
        StartRoutine(DelayedClick(rest));
    }
    exit = false;
}

engine::Routine ButtonAnimator::DelayedClick(float wait) {
    if (wait > 0.0f) co_await engine::RealSeconds(wait);
    // Checked again because the button may have been destroyed during the wait.
    if (_button) _button->onClick.Invoke();
}

void ButtonAnimator::StopTweens() {
    _in.Kill();
    _out.Kill();
}

void ButtonAnimator::PressAnimation() {
    StopTweens();
    engine::RectTransform* target = TweenTarget();
    if (!target) return;
    // Starting from the full scale keeps a press that interrupts a release from shrinking an
    // already reduced target.
    target->SetLocalScale(_originalScale);
    _in = engine::tween::Scale(*target, _originalScale * _scaleFactor, _inDuration).SetUpdate(true);
}

void ButtonAnimator::ReleaseAnimation() {
    StopTweens();
    engine::RectTransform* target = TweenTarget();
    if (!target) return;
    // Jumps to the fully pressed scale, so even a very short tap shows the whole release.
    target->SetLocalScale(_originalScale * _scaleFactor);
    _out = engine::tween::Scale(*target, _originalScale, _outDuration).SetUpdate(true);
}

// Measured on the first call and then cached, so children moved or added later do not count. Needs
// a non-null _rect, which IsInsideTouchArea checks first.
const std::array<engine::Vector3, 4>& ButtonAnimator::CornerOffsets() {
    if (wco) return *wco;
    const auto own = _rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    auto corners = own;
    for (engine::Transform* child : _rect->children()) {
        const auto* childRect = dynamic_cast<engine::RectTransform*>(child);
        if (!childRect) continue;
        const auto c = childRect->GetWorldCorners();
        // A child moves a corner only when it sticks out on both axes. Against a top-right corner
        // at (100, 50), a child's (110, 60) gives an offset of (10, 10), while (110, 40) gives
        // none.
        if (c[0].x < corners[0].x && c[0].y < corners[0].y) corners[0] = c[0];
        if (c[1].x < corners[1].x && c[1].y > corners[1].y) corners[1] = c[1];
        if (c[2].x > corners[2].x && c[2].y > corners[2].y) corners[2] = c[2];
        if (c[3].x > corners[3].x && c[3].y < corners[3].y) corners[3] = c[3];
    }
    std::array<engine::Vector3, 4> offsets;
    for (std::size_t i = 0; i < 4; ++i) offsets[i] = corners[i] - own[i];
    wco = offsets;
    return *wco;
}

bool ButtonAnimator::IsInsideTouchArea(const engine::Vector2& point) {
    if (!_rect) return false;
    const float rest = _originalScale.x != 0.0f ? _originalScale.x : 1.0f;
    const float r = _rect->localScale().x / rest;
    if (r <= 0.0f) return false;
    const auto& offsets = CornerOffsets();
    const auto corners = _rect->GetWorldCorners();
    // The bottom-left corner itself, and the other three moved by their offsets.
    engine::Vector3 min = corners[0], max = corners[0];
    for (std::size_t i = 1; i < 4; ++i) {
        const engine::Vector3 c = corners[i] + offsets[i];
        min = engine::Vector3::Min(min, c);
        max = engine::Vector3::Max(max, c);
    }
    // Grown about its centre to the unpressed size.
    const engine::Vector3 centre = (min + max) * 0.5f;
    // Dividing by the current scale ratio undoes the shrink: an 82 wide area at r = 0.82 gets a
    // half width of 82 * 0.5 / 0.82 = 50. The early return for r <= 0 protects this division.
    const engine::Vector3 half = (max - min) * (0.5f / r);
    return point.x >= centre.x - half.x && point.x <= centre.x + half.x && point.y >= centre.y - half.y &&
           point.y <= centre.y + half.y;
}
