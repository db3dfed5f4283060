#pragma once
// A one-line text entry. Selecting it (a press) starts editing; typed text arrives through
// Append/Backspace from the platform's keyboard. The text never exceeds characterLimit
// characters (code points; 0 = no limit). onValueChanged fires on every change, onEndEdit when
// editing ends (deselection or Submit).
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();
    // Keyboard input while focused.
    void Append(const std::string& typed);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    std::string Limit(const std::string& text) const;
    void UpdateLabel();
    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
