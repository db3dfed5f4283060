/*
 * Switches the card screen between its two tabs. OnChestsMenu and OnArmyMenu each restyle the
 * buttons, swap the visible content and set the card list's mode, which decides whether a dropped
 * card may land on a shelf. Start subscribes to the screen strip and opens the chests tab.
 */
#include "army/CardsMenu.h"

#include "army/CardCollectionController.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ShelvesTip.h"

namespace {

// The tween holds a Ref, so a rect destroyed midway is skipped. Each step rereads the width and
// writes only the height, which leaves width changes made by the layout in place.
void TweenHeight(engine::RectTransform& rect, float height, float seconds) {
    engine::Ref<engine::RectTransform> target(rect);
    engine::tween::To([target] { return target ? target->sizeDelta().y : 0.0f; },
                      [target](float h) {
                          if (target) target->SetSizeDelta({target->sizeDelta().x, h});
                      },
                      height, seconds)
        .SetTarget(rect);
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* live = object.Get()) live->SetActive(show);
}

}  // namespace

void CardsMenu::Start() {
    _layoutGroup = gameObject().GetComponentInParent<engine::VerticalLayoutGroup>();
    if (auto* strip = dynamic_cast<IScreenStrip*>(screensScroll.Get()))
        if (auto* animated = strip->ScreenAnimated()) animated->Add(*this, [this](int from, int to) { OnScreenAnimated(from, to); });
    OnChestsMenu();
}

void CardsMenu::OnChestsMenu() {
    SelectButton(0);
    Show(deck, true);
    Show(ships, false);
    if (CardCollectionController* cards = _collectionController.Get()) cards->mode = CardCollectionController::CollectionMode::ChestsMenu;
}

void CardsMenu::OnArmyMenu() {
    SelectButton(1);
    Show(deck, false);
    Show(ships, true);
    if (CardCollectionController* cards = _collectionController.Get()) cards->mode = CardCollectionController::CollectionMode::ArmyMenu;
}

void CardsMenu::SelectButton(int index) {
    const float w = static_cast<float>(engine::Screen::width());
    // One wide button and two narrow ones fill the screen. At width 1080 and modifier 1.2, w3 is
    // 360, the active button gets 432 and an inactive one (1080 - 432) / 2 = 324.
    const float w3 = static_cast<float>(engine::Screen::width() / 3);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CardsMenuButton& button = buttons[i];
        const bool active = static_cast<int>(i) == index;
        if (engine::RectTransform* rect = button.rect.Get()) TweenHeight(*rect, active ? activeButtonHeight : inactiveButtonHeight, TweenSeconds);
        if (engine::LayoutElement* element = button.element.Get())
            element->SetPreferredWidth(active ? activeButtonWidthModifier * w3 : (w - activeButtonWidthModifier * w3) * 0.5f);
        Show(button.activeOutline, active);
        Show(button.inactiveOutline, !active);
        engine::Transform* label = i < fonts.size() && fonts[i] ? &fonts[i]->transform() : nullptr;
        if (!label) continue;
        // Stops a shrink still running from an earlier switch, which would pull against the new
        // growth.
        if (active) engine::tween::KillAll(*label);
        engine::tween::Scale(*label, active ? activeFontScale : 1.0f, TweenSeconds);
    }
}

void CardsMenu::OnScreenAnimated(int from, int to) {
    if (to != CardScreenIndex) return;
    // A move that starts and ends on the card screen keeps the open tab; arriving from another
    // screen resets it.
    if (from != CardScreenIndex) OnChestsMenu();
    if (engine::VerticalLayoutGroup* group = _layoutGroup.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group->GetComponent<engine::RectTransform>());
}
