/*
 * Checks a typed name, charges Gems for it and stores it in the registered profile.
 * CheckPlayerName does the testing and hands over to ChangeName, which does not repeat it. A
 * refused name goes to AnimText, which runs Blink as a routine. These two share blinking_ and
 * _defaultTextColor with OnDisable, so that the label gets its normal colour back whether the
 * blink finishes or is cut off.
 */
#include "ui/UIChangePlayerName.h"

#include <string>

#include "analytics/Analytic.h"
#include "analytics/events/PurchaseEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/profile/PlayerData.h"

namespace UI {

// Walks the bytes one character at a time and adds 1 unit, or 2 for a code point from 0x10000 up.
// Three plain letters and one emoji are 7 bytes and 5 units, just enough for MinLength. Empty text
// gives 0, not nullopt.
std::optional<std::size_t> UIChangePlayerName::NameUnits(std::string_view name) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start
        // a character.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= name.size()) return std::nullopt;
        // The mask keeps the lead byte's payload bits: for 0xC3 0xAB it is 0x1F, which leaves 3,
        // and (3 << 6) | 0x2B gives 0xEB.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(name[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Control characters would not show, so the name would read shorter than it is.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp > 0x10FFFF) return std::nullopt;
        units += cp >= 0x10000 ? 2 : 1;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return units;
}

void UIChangePlayerName::CheckPlayerName() {
    auto profile = PlayerData::Registered();
    engine::InputField* input = _playerNameInput.Get();
    if (!profile || !input) return;
    const std::string& typed = input->text();
    const std::optional<std::size_t> units = NameUnits(typed);
    if (!units || *units < static_cast<std::size_t>(MinLength) || *units > static_cast<std::size_t>(MaxLength) ||
        typed == profile->PlayerName().Value()) {
        AnimText();
        return;
    }
    if (profile->Gems().Value() < PriceChangeName) {
        if (auto* exchange = dynamic_cast<IExchangeResource*>(_exchangeResource.Get()))
            exchange->SetDescription(ResourceType::Gems, PriceChangeName, nullptr, std::nullopt);
        return;
    }
    ChangeName();
}

// Expects a name that passed CheckPlayerName and a balance of at least PriceChangeName; it tests
// neither.
void UIChangePlayerName::ChangeName() {
    auto profile = PlayerData::Registered();
    engine::InputField* input = _playerNameInput.Get();
    if (!profile || !input) return;
    const std::string name = input->text();
    profile->Gems().SetValue(profile->Gems().Value() - PriceChangeName);
    profile->PlayerName().SetValue(name);
    Analytics::Analytic::FireEvent(Analytics::Events::Purchase::NicknameChangeEvent(name));
    gameObject().SetActive(false);
}

void UIChangePlayerName::AnimText() {
    engine::Text* label = _requireText.Get();
    if (!label) return;
    // A blink already running recorded the normal colour; a new one starts from the beginning.
    if (!blinking_) _defaultTextColor = label->color();
    // Two blinks at once would set the colour out of step with each other.
    StopRoutine(blink_);
    blink_ = StartRoutine(Blink());
}

void UIChangePlayerName::OnDisable() {
    // Closing the dialog ends the blink's routine; the label must not stay red.
    if (!blinking_) return;
    blinking_ = false;
    if (engine::Text* label = _requireText.Get()) label->SetColor(_defaultTextColor);
}

engine::Routine UIChangePlayerName::Blink() {
    blinking_ = true;
    // The fraction is cut off. Each repetition lasts one second, so 3.0 blinks for three.
    const int repetitions = static_cast<int>(_numberOfAnimationRepetitions);
    for (int i = 0; i < repetitions; ++i) {
        co_await engine::Seconds(0.5f);
        if (engine::Text* label = _requireText.Get()) label->SetColor(engine::Color::red());
        co_await engine::Seconds(0.5f);
        if (engine::Text* label = _requireText.Get()) label->SetColor(_defaultTextColor);
    }
    blinking_ = false;
}

}  // namespace UI
