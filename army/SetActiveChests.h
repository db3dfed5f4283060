#pragma once
// Switches every chest button of a panel on or off with a toggle.
#include <vector>

#include "army/ChestButton.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Toggle;
}

class SetActiveChests : public engine::Component {
public:
    std::vector<engine::Ref<ChestButton>> _chestsButton;
    engine::Ref<engine::Toggle> _toggle;

    // With the toggle's state.
    void SetInteractables();
    void SetInteractables(bool value);
};
