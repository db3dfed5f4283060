/*
 * Both button handlers go through Show, which keeps the panel, the closer and _activeMode in the
 * same state.
 */
#include "ui/UIHamburger.h"

#include "engine/scene/GameObject.h"

void UIHamburger::SetActiveHamburger() { Show(!_activeMode); }

void UIHamburger::InvisibleButton() { Show(false); }

void UIHamburger::Show(bool open) {
    _activeMode = open;
    if (engine::GameObject* panel = _sortVariants.Get()) panel->SetActive(open);
    if (engine::GameObject* closer = _invisibleButton.Get()) closer->SetActive(open);
}
