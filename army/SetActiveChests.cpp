/*
 * Passes one on/off value to the buttons of the listed chests, skipping empty references and
 * chests without a Button.
 */
#include "army/SetActiveChests.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

void SetActiveChests::SetInteractables() {
    if (auto* toggle = _toggle.Get()) SetInteractables(toggle->isOn());
}

void SetActiveChests::SetInteractables(bool value) {
    for (const auto& chest : _chestsButton) {
        if (auto* button = chest ? chest->GetComponent<engine::Button>() : nullptr) button->SetInteractable(value);
    }
}
