/*
 * Keeps the switch's picture in step with its toggle: Awake hooks the toggle's change event, and
 * Start draws the state it begins in.
 */
#include "ui/ToggleTweener.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

void ToggleTweener::Awake() {
    toggle_ = GetComponent<engine::Toggle>();
    if (!toggle_) return;
    toggle_->onValueChanged.AddListener(*this, [this](bool on) { VisualizeToggle(on); });
}

void ToggleTweener::Start() {
    if (toggle_) VisualizeToggle(toggle_->isOn());
}

void ToggleTweener::VisualizeToggle(bool active) {
    if (toggledImage) toggledImage->SetActive(active);
    if (untoggledImage) untoggledImage->SetActive(!active);
    if (_imageToggle) _imageToggle->SetSprite(active ? _greenSprite : _redSprite);
    engine::Transform* knob = toggleSlider.Get();
    engine::Transform* place = active ? toggledPosition.Get() : untoggledPosition.Get();
    // Without a knob or a place the images and the icon have still switched.
    if (!knob || !place) return;
    // A quick second flip would otherwise leave two moves pulling the same knob.
    engine::tween::KillAll(*knob);
    engine::tween::Move(*knob, place->position(), sliderMoveTime).SetEase(sliderMoveEasing);
}
