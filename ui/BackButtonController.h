#pragma once
// The device's back key (Escape on the desktop) on the home screens: from the main screen it
// quits the game, from any other it goes back to the main screen through the locked entry.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class ScreensScroll;

class BackButtonController : public engine::Component {
public:
    engine::Ref<ScreensScroll> _screensScroll;

protected:
    void Update() override;
};
