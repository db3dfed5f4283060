/*
 * Passes sound requests on to the shared engine after bringing the mute of its two buses in line
 * with the settings. Most calls get this through Engine(); SetParameter works on an instance
 * directly and so applies the settings itself. Changes of a setting reach the same ApplySettings
 * through subscriptions made at program start.
 */
#include "foundation/sound/AudioManager.h"

#include "engine/audio/Audio.h"
#include "foundation/values/Settings.h"

using engine::Audio;

namespace {

// Touches the engine only on a real change, as this runs before every sound call.
void MuteBus(engine::AudioEngine& engine, const char* bus, bool muted) {
    if (engine.IsBusMuted(bus) != muted) engine.SetBusMuted(bus, muted);
}

// The settings outlive every runtime, so one subscription, made with the program, serves every
// change of either setting from the start.
[[maybe_unused]] const bool kFollowsSettings = [] {
    Settings::SfxEnabled().OnValueChanged.Add([](bool) { AudioManager::ApplySettings(); });
    Settings::MusicEnabled().OnValueChanged.Add([](bool) { AudioManager::ApplySettings(); });
    return true;
}();

}  // namespace

void AudioManager::ApplySettings() {
    // Taken from Audio directly: the private Engine() calls this method and would recurse without
    // end.
    engine::AudioEngine& engine = Audio::Engine();
    MuteBus(engine, Audio::kEffectsBus, !Settings::SfxEnabled().Value());
    MuteBus(engine, Audio::kMusicBus, !Settings::MusicEnabled().Value());
}

engine::AudioEngine& AudioManager::Engine() {
    ApplySettings();
    return Audio::Engine();
}

void AudioManager::Play(std::string_view eventName) { Play(eventName, engine::Vector3::zero()); }

void AudioManager::Play(std::string_view eventName, const engine::Vector3& position) {
    engine::AudioEngine& engine = Engine();
    // Checked after Engine(), so the buses are brought in line even when the one-shot is dropped.
    if (!Settings::SfxEnabled().Value()) return;
    engine.PlayOneShot(eventName, position);
}

engine::EventInstance AudioManager::CreateInstance(std::string_view eventName) {
    return Engine().CreateInstance(eventName);
}

engine::EventInstance AudioManager::CreateInstance(std::string_view eventName, const engine::Vector3& position) {
    engine::EventInstance instance = CreateInstance(eventName);
    // Placed before it is handed back, so the caller can start it already in position.
    instance.Set3DAttributes(position);
    return instance;
}

void AudioManager::SetParameter(const engine::EventInstance& eventInstance, std::string_view parameterName,
                                float value) {
    ApplySettings();
    eventInstance.SetParameter(parameterName, value, false);
}

void AudioManager::SetGlobalParameter(std::string_view parameterName, float value) {
    Engine().SetGlobalParameter(parameterName, value, true);
}
