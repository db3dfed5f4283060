/*
 * Joins two toggles to the stored sound settings: the settings set the toggles once in Awake, and
 * flips write the settings from then on.
 */
#include "ui/UISettingsMenu.h"

#include "engine/ui/Toggle.h"
#include "foundation/values/Settings.h"

namespace UI {

void UISettingsMenu::Awake() {
    // The stored values first, so that showing them does not write them back.
    if (engine::Toggle* sfx = sfxToggle.Get()) {
        sfx->SetIsOnWithoutNotify(Settings::SfxEnabled().Value());
        sfx->onValueChanged.AddListener(*this, [this](bool on) { SetEffectsEnabled(on); });
    }
    if (engine::Toggle* music = musicToggle.Get()) {
        music->SetIsOnWithoutNotify(Settings::MusicEnabled().Value());
        music->onValueChanged.AddListener(*this, [this](bool on) { SetMusicEnabled(on); });
    }
}

// A direct call to this or the next method changes the setting but not the switch on screen.
void UISettingsMenu::SetEffectsEnabled(bool enabled) { Settings::SfxEnabled().SetValue(enabled); }
void UISettingsMenu::SetMusicEnabled(bool enabled) { Settings::MusicEnabled().SetValue(enabled); }

}  // namespace UI
