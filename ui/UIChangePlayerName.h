#pragma once
// The name change dialog: a name of 5 to 14 UTF-16 units, different from the current one and
// free of control characters, costs 50 Gems. A name that breaks the rule blinks the rule
// label; too few Gems opens the Gems exchange instead.
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace UI {

class UIChangePlayerName : public engine::Component {
public:
    static constexpr int PriceChangeName = 50;
    static constexpr int MinLength = 5;
    static constexpr int MaxLength = 14;

    engine::Ref<engine::InputField> _playerNameInput;
    engine::Ref<engine::Text> _requireText;
    float _numberOfAnimationRepetitions = 3.0f;
    engine::Color _defaultTextColor;
    // The Gems exchange dialog (a component implementing IExchangeResource), the one the
    // village menus hold.
    engine::Ref<engine::Component> _exchangeResource;

    // Bound to the dialog's confirm button.
    void CheckPlayerName();
    void ChangeName();
    void AnimText();

    bool Blinking() const { return blinking_; }
    // The name's length in UTF-16 units; none for text that is not UTF-8 or holds a control
    // character.
    static std::optional<std::size_t> NameUnits(std::string_view name);

protected:
    void OnDisable() override;

private:
    engine::Routine Blink();

    bool blinking_ = false;
    engine::RoutineHandle blink_;
};

}  // namespace UI
