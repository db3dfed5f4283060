/*
 * Slides a row of screens by moving their shared layout group, and switches canvases, raycasters
 * and cameras to match. Awake caches the components and turns every screen off; Start then places
 * the strip and shows the current screen. Every move ends in the two-argument MoveToScreen, which
 * updates the current index, starts or skips the tween, sets the screens and then raises the
 * events. The overlay flag is kept apart from the index, so a move made under an overlay takes
 * effect on screen when the overlay closes.
 */
#include "ui/ScreensScroll.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tutorial/TutorialExecutor.h"

void ScreensScroll::Awake() {
    Singleton::Awake();
    // A duplicate must stop here, or it would replace the real strip in the tutorial executor.
    if (IsDuplicate()) return;
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().ScreensScroll = this;
    ApplyCameraRule();
    canvases_.clear();
    raycasters_.clear();
    for (const auto& screen : screens) {
        engine::GameObject* go = screen ? &screen->gameObject() : nullptr;
        canvases_.emplace_back(go ? go->GetComponent<engine::Canvas>() : nullptr);
        raycasters_.emplace_back(go ? go->GetComponent<engine::GraphicRaycaster>() : nullptr);
    }
    for (int k = 0; k < ScreenCount(); ++k) SetScreenOn(k, false);
}

void ScreensScroll::Start() {
    backgroundImage_ = background ? background->GetComponent<engine::Image>() : nullptr;
    MoveToScreen(current_, false);
}

void ScreensScroll::Update() { ApplyParallax(); }

int ScreensScroll::Clamp(int screenIndex) const { return std::clamp(screenIndex, 0, std::max(0, ScreenCount() - 1)); }

void ScreensScroll::MoveToScreen(int screenIndex) {
    // Clamped before the comparison, so in a strip of three screens a request for index 5 becomes
    // 2 and meets the lock as well.
    if (Clamp(screenIndex) == defaultScreenIndex && IsLockMove) {
        OnMoveToLockScreen.Invoke();
        return;
    }
    MoveToScreen(screenIndex, true);
}

void ScreensScroll::MoveToScreen(int screenIndex, bool animate) {
    // The previous slide ends first, so its screen is switched off before this one begins.
    if (layoutGroup) engine::tween::CompleteAll(*layoutGroup.Get(), true);
    const int from = current_;
    const int to = Clamp(screenIndex);
    current_ = to;

    // Without a layout group or a change of screen there is nothing to tween, and the strip is
    // placed at once.
    const bool slide = animate && to != from && layoutGroup;
    if (layoutGroup) {
        const engine::Vector2 target = GetLayoutPositionForScreen(to);
        const engine::Vector3 end(target.x, target.y, layoutGroup->position().z);
        if (slide) {
            // The callbacks hold a reference they can test, since the tween may outlive the strip.
            engine::Ref<ScreensScroll> self(this);
            move_ = engine::tween::Move(*layoutGroup, end, MoveDuration, true)
                        .SetEase(engine::tween::Ease::OutQuint)
                        .OnUpdate([self] {
                            if (self) self->OnScreenMoved.Invoke();
                        })
                        .OnComplete([self, from] {
                            // A screen that has become the current one again must stay on.
                            if (self && self->current_ != from) self->SetScreenOn(from, false);
                        });
        } else {
            layoutGroup->SetPosition(end);
        }
    }
    // Under an overlay every screen stays off until the overlay closes.
    for (int k = 0; k < ScreenCount(); ++k) SetScreenOn(k, activeScreenEnabled_ && (k == to || (slide && k == from)));

    // Raised after the index and screens are set, so listeners read the new state. The first event
    // also comes for moves without animation and for moves to the same screen.
    OnScreenSwitched.Invoke(from, to);
    if (animate) OnScreenAnimated.Invoke(from, to);
    ApplyCameraRule();
}

void ScreensScroll::SetActiveScreenEnabled(bool enable) {
    activeScreenEnabled_ = enable;
    SetScreenOn(current_, enable);
    ApplyCameraRule();
}

engine::Vector2 ScreensScroll::GetLayoutPositionForScreen(int screenIndex) const {
    const int w = engine::Screen::width();
    // With five screens 1000 pixels wide, screen 0 gives x = 2500, screen 2 gives 500 and screen 4
    // gives -1500.
    const int x = (w * ScreenCount()) / 2 - screenIndex * w;
    return {static_cast<float>(x), layoutGroup ? layoutGroup->position().y : 0.0f};
}

// Inverts GetLayoutPositionForScreen. In the same five-screen strip half is 500 and last is -2000,
// so x = 500 gives 0.5 * 4 = 2 and x = -500 gives 0.75 * 4 = 3. With a single screen last would be
// 0, hence the early return for fewer than two.
float ScreensScroll::ScreenMovement() const {
    const int n = ScreenCount();
    if (!layoutGroup || n < 2) return 0.0f;
    const float half = static_cast<float>(engine::Screen::width() / 2);
    const float last = GetLayoutPositionForScreen(n - 1).x - half;
    return ((layoutGroup->position().x - half) / last * 0.5f + 0.5f) * static_cast<float>(n - 1);
}

float ScreensScroll::ClampedScreenMovement() const {
    return std::clamp(ScreenMovement(), 0.0f, static_cast<float>(std::max(0, ScreenCount() - 1)));
}

bool ScreensScroll::ScreenCanvasEnabled(int k) const {
    return k >= 0 && k < static_cast<int>(canvases_.size()) && canvases_[static_cast<std::size_t>(k)] &&
           canvases_[static_cast<std::size_t>(k)]->enabled();
}

bool ScreensScroll::ScreenRaycasterEnabled(int k) const {
    return k >= 0 && k < static_cast<int>(raycasters_.size()) && raycasters_[static_cast<std::size_t>(k)] &&
           raycasters_[static_cast<std::size_t>(k)]->enabled();
}

void ScreensScroll::SetScreenOn(int k, bool on) {
    if (k < 0 || k >= static_cast<int>(canvases_.size())) return;
    if (auto* canvas = canvases_[static_cast<std::size_t>(k)].Get()) canvas->SetEnabled(on);
    if (auto* raycaster = raycasters_[static_cast<std::size_t>(k)].Get()) raycaster->SetEnabled(on);
}

void ScreensScroll::ApplyCameraRule() {
    const std::pair<const engine::Ref<engine::GameObject>*, int> cameras[] = {
        {&villageCamera, villageScreenIndex}, {&previewIslandCamera, defaultScreenIndex}, {&shelvesCamera, shelvesScreenIndex}};
    // At most one camera runs; on a screen without one, such as index 0, all three are off.
    for (const auto& [camera, screen] : cameras)
        if (engine::GameObject* go = camera->Get()) go->SetActive(activeScreenEnabled_ && current_ == screen);
}

void ScreensScroll::ApplyParallax() {
    engine::Image* image = backgroundImage_.Get();
    if (!image || !image->material || !background) return;
    const float backgroundWidth = background->sizeDelta().x;
    if (backgroundWidth == 0.0f) return;
    const float canvasWidth = canvasRect ? canvasRect->rect().width : backgroundWidth;
    const float m = ScreenMovement();
    // The offset grows by half the strip position: at position 2, modifier 0.8 and a canvas half
    // the background's width, it is 0.8 * 1 * 0.5 = 0.4.
    image->material->mainTextureOffset = {parallaxModifier * (m - 0.5f * m) * (canvasWidth / backgroundWidth), 0.0f};
}
