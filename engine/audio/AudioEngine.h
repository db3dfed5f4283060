#pragma once
// The event-based sound engine the game plays through: sounds are events named by path in a
// sound bank ("event:/Interface/Main_Click"), fired as one-shots or held as instances that
// carry parameters, and the bank's global parameters steer the mix. Backends implement this.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

enum class PlaybackState { Playing, Sustaining, Stopped, Starting, Stopping };
enum class StopMode { AllowFadeOut, Immediate };

const char* PlaybackStateName(PlaybackState state);

class AudioEngine;

// A handle to one event instance. Copyable; an invalid handle (unknown path, released, or made
// by an engine that is gone) ignores every call and reads as stopped.
class EventInstance {
public:
    EventInstance() = default;
    EventInstance(std::weak_ptr<AudioEngine> engine, std::uint64_t id) : engine_(std::move(engine)), id_(id) {}

    bool isValid() const;
    void Start() const;
    void Stop(StopMode mode = StopMode::AllowFadeOut) const;
    // The instance goes away once it has stopped; a playing one plays on until then.
    void Release() const;
    void Set3DAttributes(const Vector3& position) const;
    // Moves at the parameter's seek speed unless `ignoreSeekSpeed`.
    void SetParameter(std::string_view name, float value, bool ignoreSeekSpeed = false) const;
    std::optional<float> GetParameter(std::string_view name) const;
    PlaybackState GetPlaybackState() const;

    std::uint64_t id() const { return id_; }
    friend bool operator==(const EventInstance& a, const EventInstance& b) { return a.id_ == b.id_; }

private:
    std::shared_ptr<AudioEngine> engine() const;
    std::weak_ptr<AudioEngine> engine_;
    std::uint64_t id_ = 0;
};

class AudioEngine : public std::enable_shared_from_this<AudioEngine> {
public:
    virtual ~AudioEngine() = default;

    // True when the bank holds an event at `path`.
    virtual bool EventExists(std::string_view path) const = 0;
    // Fire and forget; without a position the sound is placed at the world origin.
    virtual void PlayOneShot(std::string_view path, std::optional<Vector3> position = std::nullopt) = 0;
    // Not started; an unknown path logs a warning and gives an invalid instance.
    virtual EventInstance CreateInstance(std::string_view path) = 0;

    virtual void SetGlobalParameter(std::string_view name, float value, bool ignoreSeekSpeed = false) = 0;
    virtual std::optional<float> GetGlobalParameter(std::string_view name) const = 0;

    // Buses group the mix: "effects" and "music".
    virtual void SetBusVolume(std::string_view bus, float volume) = 0;
    virtual float GetBusVolume(std::string_view bus) const = 0;
    virtual void SetBusMuted(std::string_view bus, bool muted) = 0;
    virtual bool IsBusMuted(std::string_view bus) const = 0;

    // Advances playback by `seconds`; called once a frame by the audio system.
    virtual void Update(float seconds) = 0;

    // The instance side, reached through EventInstance.
    virtual bool IsValid(std::uint64_t instance) const = 0;
    virtual void Start(std::uint64_t instance) = 0;
    virtual void Stop(std::uint64_t instance, StopMode mode) = 0;
    virtual void Release(std::uint64_t instance) = 0;
    virtual void Set3DAttributes(std::uint64_t instance, const Vector3& position) = 0;
    virtual void SetParameter(std::uint64_t instance, std::string_view name, float value, bool ignoreSeekSpeed) = 0;
    virtual std::optional<float> GetParameter(std::uint64_t instance, std::string_view name) const = 0;
    virtual PlaybackState GetPlaybackState(std::uint64_t instance) const = 0;

protected:
    EventInstance MakeHandle(std::uint64_t id) { return EventInstance(weak_from_this(), id); }
};

}  // namespace engine
