#include "foundation/sound/AudioManager.h"

#include "engine/audio/Audio.h"
#include "foundation/values/Settings.h"

using engine::Audio;

namespace {

void MuteBus(engine::AudioEngine& engine, const char* bus, bool muted) {
    if (engine.IsBusMuted(bus) != muted) engine.SetBusMuted(bus, muted);
}

}  // namespace

void AudioManager::ApplySettings() {
    // The settings outlive every runtime, so one subscription serves the whole process.
    static const bool subscribed = [] {
        Settings::SfxEnabled().OnValueChanged.Add([](bool) { ApplySettings(); });
        Settings::MusicEnabled().OnValueChanged.Add([](bool) { ApplySettings(); });
        return true;
    }();
    static_cast<void>(subscribed);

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
    if (!Settings::SfxEnabled().Value()) return;
    engine.PlayOneShot(eventName, position);
}

engine::EventInstance AudioManager::CreateInstance(std::string_view eventName) {
    return Engine().CreateInstance(eventName);
}

engine::EventInstance AudioManager::CreateInstance(std::string_view eventName, const engine::Vector3& position) {
    engine::EventInstance instance = CreateInstance(eventName);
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
