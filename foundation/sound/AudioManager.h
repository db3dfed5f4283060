#pragma once
// The game's one way to the sound engine: one-shots, event instances and parameters by name.
// It also keeps the player's two sound settings in force: while "SoundEffectsEnabled" is off no
// one-shot is fired and the effects bus is muted; while "MusicEnabled" is off the music bus is
// muted (the music keeps running silently, so its mood is right when it comes back).
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/math/Vector3.h"

class AudioManager {
public:
    // At the world origin, not at the listener.
    static void Play(std::string_view eventName);
    static void Play(std::string_view eventName, const engine::Vector3& position);
    // Not started.
    static engine::EventInstance CreateInstance(std::string_view eventName);
    static engine::EventInstance CreateInstance(std::string_view eventName, const engine::Vector3& position);
    // Moves at the parameter's own seek speed.
    static void SetParameter(const engine::EventInstance& eventInstance, std::string_view parameterName, float value);
    // Takes effect at once, skipping the seek speed.
    static void SetGlobalParameter(std::string_view parameterName, float value);

    // Brings the two buses' mute in line with the settings. Runs before every call above and on
    // every change of a setting; a backend installed later is brought in line at its first use.
    static void ApplySettings();

private:
    static engine::AudioEngine& Engine();
};
