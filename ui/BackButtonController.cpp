/*
 * Polls the Escape key each frame and compares the strip's current screen with the default to
 * choose between quitting and going back; with no strip the key does nothing.
 */
#include "ui/BackButtonController.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "ui/ScreensScroll.h"

void BackButtonController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    ScreensScroll* strip = _screensScroll.Get();
    if (!strip) return;
    if (strip->CurrentScreenIndex() == ScreensScroll::defaultScreenIndex) engine::Application::Quit();
    else strip->SetCurrentScreenIndex(ScreensScroll::defaultScreenIndex);
}
