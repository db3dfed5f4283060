#pragma once
// Keeps an element in place while the home strip slides, except on the way to or from one
// screen: then the element travels with the other screen, so it never shows over that one.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

class ScreensScroll;

class ScreenAvoider : public engine::Component {
public:
    engine::Ref<ScreensScroll> _screensScroll;
    int avoidedScreenIndex = 0;

    // Called on every step of a slide.
    void AvoidScreen();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Vector2 offset_;
    int from_ = 0, to_ = 0;
    std::optional<engine::EventToken> movedToken_, switchedToken_;
};
