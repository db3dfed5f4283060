/*
 * Fills the shared dialog and routes its three buttons to two caller actions. SetActions replaces
 * what code bound before, and a tap clears the bindings, so it has to be called again for each
 * question. The captions return to "no" and "yes" when the dialog is disabled, so custom ones last
 * for one showing.
 */
#include "ui/UIConfirmMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UIConfirmMenu::Awake() {
    Singleton<UIConfirmMenu>::Awake();
    if (IsDuplicate()) return;
    gameObject().SetActive(false);
}

void UIConfirmMenu::SetText(const std::string& menuName, const std::string& description) {
    if (_menuName) _menuName->SetText(menuName);
    if (_description) _description->SetText(description);
}

void UIConfirmMenu::SetActions(std::function<void()> onCancel, std::function<void()> onConfirm) {
    ClearAllListeners();
    // One answer per question: the first choice clears the others' listeners.
    auto choice = [this](std::function<void()> action) {
        return [this, action] {
            ClearAllListeners();
            // An empty function is allowed: the tap then only unbinds the buttons, and the dialog
            // stays open.
            if (action) action();
        };
    };
    if (_cancelButton) _cancelButton->onClick.AddListener(*this, choice(onCancel));
    if (_invisibleButton) _invisibleButton->onClick.AddListener(*this, choice(onCancel));
    if (_confirmButton) _confirmButton->onClick.AddListener(*this, choice(onConfirm));
}

void UIConfirmMenu::SetCustomButtonText(const std::string& cancel, const std::string& confirm) {
    if (_cancel) _cancel->SetText(cancel);
    if (_confirm) _confirm->SetText(confirm);
}

void UIConfirmMenu::SetDefaultButtonText() { SetCustomButtonText("no", "yes"); }

void UIConfirmMenu::ClearAllListeners() {
    for (auto* button : {_cancelButton.Get(), _invisibleButton.Get(), _confirmButton.Get()})
        if (button) button->onClick.RemoveAllListeners();
}
