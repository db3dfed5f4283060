/*
 * Holds both sound settings in one function-local static, built on the first call of either
 * accessor, so the analytics listeners are attached before a caller can change a setting.
 */
#include "foundation/values/Settings.h"

#include <memory>

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"

struct Settings::Both {
    BoolSetting sfx{"SoundEffectsEnabled"};
    BoolSetting music{"MusicEnabled"};

    Both() {
        using Analytics::Events::EventType;
        using Analytics::Events::NonParametricEvent;
        sfx.OnValueChanged.Add([](bool) {
            Analytics::Analytic::FireEvent(std::make_shared<NonParametricEvent>("SFX button click", EventType::Interface));
        });
        music.OnValueChanged.Add([](bool) {
            Analytics::Analytic::FireEvent(std::make_shared<NonParametricEvent>("Music button click", EventType::Interface));
        });
    }
};

Settings::Both& Settings::Get() {
    // A local static is initialised once, even with concurrent first calls, so each listener is
    // added once.
    static Both both;
    return both;
}

BoolSetting& Settings::SfxEnabled() { return Get().sfx; }
BoolSetting& Settings::MusicEnabled() { return Get().music; }
