/*
 * Turns pointer events into a widget state, a tint and, for buttons, clicks. The pointer handlers
 * only record pressed_ or hovered_ and call ApplyTint, which looks up the colour for currentState.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::CombinedInteractable(transform()); }

// The order sets the priority: a widget both pressed and hovered reads as Pressed, and one that is
// not interactable reads as Disabled whatever the pointer does.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!colorTint || !g) return;
    switch (currentState()) {
        case State::Normal: g->SetColor(colors.normalColor); break;
        case State::Highlighted: g->SetColor(colors.highlightedColor); break;
        case State::Pressed: g->SetColor(colors.pressedColor); break;
        case State::Disabled: g->SetColor(colors.disabledColor); break;
    }
}

void Selectable::OnDisable() {
    // Without this, a widget disabled while held would still read as pressed when enabled again.
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = true; ApplyTint(); }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; ApplyTint(); }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; ApplyTint(); }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; ApplyTint(); }

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    // Checked here rather than in OnPointerClick, so that a direct call obeys the same conditions
    // as a click.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
