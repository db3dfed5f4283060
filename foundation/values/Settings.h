#pragma once
// The player's two sound settings, made together on first use; every change of either is
// reported to analytics, whatever the new value.
#include "foundation/values/BoolSetting.h"

class Settings {
public:
    static BoolSetting& SfxEnabled();    // "SoundEffectsEnabled", on by default
    static BoolSetting& MusicEnabled();  // "MusicEnabled", on by default

private:
    struct Both;
    static Both& Get();
};
