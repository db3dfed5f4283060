/*
 * Keeps the bar in step with the ScreensScroll strip. A tap only asks the strip to move; the bar
 * itself changes when the strip raises OnScreenAnimated, which Start binds to
 * ChangeSelectedButton. That method restores the button held in selected_, dresses the new one and
 * slides the selector. Widths and selector positions are derived from canvasWidth_ and scale_,
 * which are read once in Start, so a later canvas resize does not reach them.
 */
#include "ui/BottomBar.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/layout/UITweens.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/ScreensScroll.h"

namespace {
constexpr float kSelectorSeconds = 0.2f;
constexpr float kIconSeconds = 0.2f;
constexpr float kIconScale = 1.15f;
constexpr float kIconRise = 30.0f;
}  // namespace

void BottomBar::Start() {
    for (BottomBarButton& b : buttons) {
        // The rest position has to be taken before a selection raises the icon:
        // ChangeSelectedButton puts the icon back here and measures the rise from here.
        if (b.icon) b.iconInitialLocalPosition = engine::Vector2(b.icon->localPosition());
        if (b.text) b.text->SetActive(false);
    }
    if (canvas) {
        canvasWidth_ = canvas->rectTransform().rect().width;
        scale_ = canvas->rootCanvas().scaleFactor();
    }
    const int n = static_cast<int>(buttons.size());
    if (initiallySelectedButtonIndex >= 0 && initiallySelectedButtonIndex < n)
        SelectButton(buttons[static_cast<std::size_t>(initiallySelectedButtonIndex)].buttonRect.Get());
    if (screensScroll)
        animatedToken_ = screensScroll->OnScreenAnimated.Add(*this, [this](int from, int to) { ChangeSelectedButton(from, to); });

    // Set directly because the move requested above came before the subscription.
    // ChangeSelectedButton relies on this index to find the button it must restore.
    selected_ = initiallySelectedButtonIndex;
    for (int i = 0; i < n; ++i) {
        BottomBarButton& b = buttons[static_cast<std::size_t>(i)];
        if (b.layoutElement) b.layoutElement->SetPreferredWidth(i == selected_ ? SelectedWidth() : OtherWidth());
        if (b.IdFiller) b.IdFiller->SetId(i);
    }
    UpdateSelector(initiallySelectedButtonIndex);
}

void BottomBar::OnDestroy() {
    if (screensScroll && animatedToken_) screensScroll->OnScreenAnimated.Remove(*animatedToken_);
}

// With 5 buttons, a 1000 unit canvas and a modifier of 2, the selected button gets 1000 / 5 * 2 =
// 400 and the others (1000 - 400) / 4 = 150 each, which again fills 1000. An empty bar gives 0.
float BottomBar::SelectedWidth() const {
    const int n = static_cast<int>(buttons.size());
    return n > 0 ? canvasWidth_ / static_cast<float>(n) * clickedButtonWidthModifier : 0.0f;
}

float BottomBar::OtherWidth() const {
    const int n = static_cast<int>(buttons.size());
    return n > 1 ? (canvasWidth_ - SelectedWidth()) / static_cast<float>(n - 1) : 0.0f;
}

// The centre of the selected button, given that the ones to its left all have the other width.
// With widths 400 and 150, scale 1 and button 2, that is 200 + 2 * 150 = 500.
float BottomBar::SelectorTargetX(int to) const {
    return scale_ * (SelectedWidth() * 0.5f) + scale_ * OtherWidth() * static_cast<float>(to);
}

void BottomBar::SelectButton(const engine::RectTransform* button) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The null check keeps a null argument from matching an entry whose buttonRect is empty.
        if (button && buttons[i].buttonRect.Get() == button) {
            if (screensScroll) screensScroll->MoveToScreen(static_cast<int>(i));
            return;
        }
    }
}

void BottomBar::UpdateSelector(int to) {
    engine::RectTransform* rect = selector.Get();
    if (!rect) return;
    // A slide still under way would pull the selector towards its old target.
    engine::tween::KillAll(*rect);
    const engine::Vector3 at = rect->position();
    engine::tween::Move(*rect, engine::Vector3(SelectorTargetX(to), at.y, at.z), kSelectorSeconds);
    UITweens::SizeDelta(*rect, engine::Vector2(SelectedWidth(), rect->sizeDelta().y), kSelectorSeconds);
}

void BottomBar::Punch(engine::GameObject& arrow) {
    arrow.SetActive(true);
    // Finishing an earlier punch first lets the arrow regain its rest scale, so quick changes do
    // not build on a half-played punch.
    engine::tween::CompleteAll(arrow.transform(), true);
    engine::tween::PunchScale(arrow.transform(), engine::Vector3(0.4f, 0.4f, 0.4f), 0.4f, 5, 1.0f);
}

void BottomBar::ChangeSelectedButton(int /*from*/, int to) {
    const int n = static_cast<int>(buttons.size());
    if (selected_ >= 0 && selected_ < n) {
        BottomBarButton& old = buttons[static_cast<std::size_t>(selected_)];
        if (engine::RectTransform* icon = old.icon.Get()) {
            // Running tweens are finished before the reset, as they would otherwise overwrite the
            // scale and position set next.
            engine::tween::CompleteAll(*icon, true);
            icon->SetLocalScale(engine::Vector3::one());
            icon->SetLocalPosition(engine::Vector3(old.iconInitialLocalPosition.x, old.iconInitialLocalPosition.y, icon->localPosition().z));
        }
        if (old.text) old.text->SetActive(false);
    }
    for (BottomBarButton& b : buttons)
        if (b.layoutElement) b.layoutElement->SetPreferredWidth(OtherWidth());

    if (engine::GameObject* arrow = rightArrow.Get()) {
        if (to < n - 1) Punch(*arrow);
        else arrow->SetActive(false);
    }
    if (engine::GameObject* arrow = leftArrow.Get()) {
        if (to >= 1) Punch(*arrow);
        else arrow->SetActive(false);
    }

    // An index outside the bar leaves selected_ on the old button, although its look has been
    // reset and the arrows updated by now.
    if (to < 0 || to >= n) return;
    selected_ = to;
    BottomBarButton& b = buttons[static_cast<std::size_t>(to)];
    if (b.layoutElement) b.layoutElement->SetPreferredWidth(SelectedWidth());
    if (b.text) b.text->SetActive(true);
    if (engine::RectTransform* icon = b.icon.Get()) {
        engine::tween::Scale(*icon, kIconScale, kIconSeconds).SetEase(engine::tween::Ease::OutQuad);
        const engine::Vector3 local = icon->localPosition();
        // The target is counted from the stored rest height, not the current one, so selecting the
        // same button twice does not lift it twice: a rest y of 10 gives 40 each time.
        engine::tween::LocalMove(*icon, engine::Vector3(local.x, b.iconInitialLocalPosition.y + kIconRise, local.z), kIconSeconds, true)
            .SetEase(engine::tween::Ease::OutQuad);
    }
    UpdateSelector(to);
}
