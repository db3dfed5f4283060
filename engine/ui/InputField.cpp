/*
 * Holds the text of an edit field and routes each change through one setter, Set, which clips to
 * the character limit, refreshes the label and placeholder, and then notifies. Keyboard input is
 * accepted only between activation and deactivation; losing selection, submitting or being
 * disabled ends that span and fires onEndEdit once.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"

namespace engine {
namespace {
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::string InputField::Limit(const std::string& text) const {
    if (characterLimit_ <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts on a lead byte so no UTF-8 sequence is split: with limit 2, "aéb" stops at byte 3
        // and keeps "aé".
        if (IsLead(text[i]) && ++count > characterLimit_) return text.substr(0, i);
    }
    return text;
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::Set(const std::string& text, bool notify) {
    std::string next = Limit(text);
    if (next == text_) return;
    // State and label are updated before listeners run, so they see the new text.
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Append(const std::string& typed) {
    if (focused_) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::size_t i = text_.size() - 1;
    while (i > 0 && !IsLead(text_[i])) --i;
    SetText(text_.substr(0, i));
}

void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine
