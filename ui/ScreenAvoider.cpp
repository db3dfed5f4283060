/*
 * Places an element at its starting position plus a reference point chosen from the strip's last
 * switch. Start records that position and subscribes to the strip: switches store the from and to
 * screens, and each slide step calls AvoidScreen to place the element again. OnDestroy removes
 * both subscriptions.
 */
#include "ui/ScreenAvoider.h"

#include "engine/ui/RectTransform.h"
#include "ui/ScreensScroll.h"

void ScreenAvoider::Start() {
    offset_ = engine::Vector2(transform().position());
    ScreensScroll* strip = _screensScroll.Get();
    if (!strip) return;
    from_ = to_ = strip->CurrentScreenIndex();
    movedToken_ = strip->OnScreenMoved.Add(*this, [this] { AvoidScreen(); });
    switchedToken_ = strip->OnScreenSwitched.Add(*this, [this](int from, int to) {
        // A move to the screen already in view keeps the last real pair.
        if (from == to) return;
        from_ = from;
        to_ = to;
    });
}

void ScreenAvoider::OnDestroy() {
    if (ScreensScroll* strip = _screensScroll.Get()) {
        if (movedToken_) strip->OnScreenMoved.Remove(*movedToken_);
        if (switchedToken_) strip->OnScreenSwitched.Remove(*switchedToken_);
    }
}

void ScreenAvoider::AvoidScreen() {
    ScreensScroll* strip = _screensScroll.Get();
    if (!strip) return;
    auto screenPosition = [strip](int k) -> engine::Vector3 {
        const auto& screens = strip->Screens();
        // An index outside the strip or an empty entry leaves the element at its offset alone.
        if (k < 0 || k >= static_cast<int>(screens.size()) || !screens[static_cast<std::size_t>(k)]) return engine::Vector3::zero();
        return screens[static_cast<std::size_t>(k)]->position();
    };
    engine::Vector2 reference;
    // With screen 0 avoided, a slide from 0 to 2 follows screen 2, and one from 2 to 0 follows it
    // too.
    if (to_ == avoidedScreenIndex) {
        reference = engine::Vector2(screenPosition(from_));
    } else if (from_ == avoidedScreenIndex) {
        reference = engine::Vector2(screenPosition(to_));
    } else {
        // Here x stays fixed and only the height follows the strip.
        reference = {0.0f, screenPosition(strip->CurrentScreenIndex()).y};
    }
    transform().SetPosition(engine::Vector3(reference.x + offset_.x, reference.y + offset_.y, 0.0f));
}
