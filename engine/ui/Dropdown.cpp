/*
 * Keeps a dropdown's options, chosen index and open state, and copies the chosen option into the
 * caption text and image. Changes to the options or the index end in RefreshShownValue, which
 * relies on value_ being a valid index whenever there are options.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

// The index returns to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // The empty case is split off because clamp needs an upper bound no lower than 0. With three
    // options, 7 becomes 2 and -1 becomes 0.
    const int next = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    // Choosing the current index again raises no event.
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = options_.empty() ? nullptr : &options_[static_cast<std::size_t>(value_)];
    if (Text* t = captionText.Get()) t->SetText(shown ? shown->text : std::string());
    if (Image* i = captionImage.Get()) {
        i->SetSprite(shown ? shown->image : nullptr);
        // Switched off when the option has no sprite, so no blank image is drawn.
        i->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable()) expanded_ = true;
}

void Dropdown::Select(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    if (expanded_) Hide();
    else Show();
}

}  // namespace engine
