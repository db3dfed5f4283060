#pragma once
// The headless sound backend: plays nothing, records every call as a structured entry so tests
// can check what the game asked for, and runs instances through their playback states in time
// (Starting becomes Playing and Stopping becomes Stopped at the next Update).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

enum class AudioCallKind {
    PlayOneShot,
    CreateInstance,
    Start,
    Stop,
    Release,
    Set3DAttributes,
    SetParameter,
    SetGlobalParameter,
    SetBusVolume,
    SetBusMuted,
};

const char* AudioCallKindName(AudioCallKind kind);

struct AudioCall {
    AudioCallKind kind = AudioCallKind::PlayOneShot;
    std::string path;        // the event of a one-shot or instance; the bus of a bus call
    std::uint64_t instance = 0;
    std::optional<Vector3> position;  // one-shots and 3D attributes
    std::string name;        // parameter name
    float value = 0.0f;      // parameter value, bus volume, or 1/0 for mute
    StopMode stopMode = StopMode::AllowFadeOut;
    bool ignoreSeekSpeed = false;
    bool valid = true;       // false when the path or instance was unknown
};

class RecordingAudioEngine final : public AudioEngine {
public:
    // With no bank every "event:/" path counts as known; once a bank is loaded only its paths do.
    void LoadBank(std::vector<std::string> eventPaths);

    bool EventExists(std::string_view path) const override;
    void PlayOneShot(std::string_view path, std::optional<Vector3> position = std::nullopt) override;
    EventInstance CreateInstance(std::string_view path) override;

    void SetGlobalParameter(std::string_view name, float value, bool ignoreSeekSpeed = false) override;
    std::optional<float> GetGlobalParameter(std::string_view name) const override;

    void SetBusVolume(std::string_view bus, float volume) override;
    float GetBusVolume(std::string_view bus) const override;
    void SetBusMuted(std::string_view bus, bool muted) override;
    bool IsBusMuted(std::string_view bus) const override;

    void Update(float seconds) override;

    bool IsValid(std::uint64_t instance) const override;
    void Start(std::uint64_t instance) override;
    void Stop(std::uint64_t instance, StopMode mode) override;
    void Release(std::uint64_t instance) override;
    void Set3DAttributes(std::uint64_t instance, const Vector3& position) override;
    void SetParameter(std::uint64_t instance, std::string_view name, float value, bool ignoreSeekSpeed) override;
    std::optional<float> GetParameter(std::uint64_t instance, std::string_view name) const override;
    PlaybackState GetPlaybackState(std::uint64_t instance) const override;

    // What the game asked for, in order.
    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    void ClearCalls() { calls_.clear(); }
    // The path of a live instance (empty once released and stopped).
    std::string PathOf(std::uint64_t instance) const;
    std::size_t InstanceCount() const { return instances_.size(); }

private:
    struct Instance {
        std::string path;
        PlaybackState state = PlaybackState::Stopped;
        std::optional<Vector3> position;
        std::map<std::string, float, std::less<>> parameters;
        bool released = false;
    };
    Instance* Find(std::uint64_t id, const char* operation);
    const Instance* Find(std::uint64_t id) const;
    void Record(AudioCall call) { calls_.push_back(std::move(call)); }

    std::set<std::string, std::less<>> bank_;
    bool bankLoaded_ = false;
    std::map<std::uint64_t, Instance> instances_;
    std::uint64_t nextId_ = 1;
    std::map<std::string, float, std::less<>> globals_;
    std::map<std::string, float, std::less<>> busVolume_;
    std::set<std::string, std::less<>> mutedBuses_;
    std::vector<AudioCall> calls_;
};

}  // namespace engine
