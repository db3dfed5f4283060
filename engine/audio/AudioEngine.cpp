/*
 * Passes each call on an event handle to the engine that made it, using the handle's id as the
 * key, and turns playback states into text. A handle holds its engine weakly, so the private
 * lookup locks it first and keeps it alive until the call returns.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

const char* PlaybackStateName(PlaybackState state) {
    switch (state) {
        case PlaybackState::Playing: return "Playing";
        case PlaybackState::Sustaining: return "Sustaining";
        case PlaybackState::Stopped: return "Stopped";
        case PlaybackState::Starting: return "Starting";
        case PlaybackState::Stopping: return "Stopping";
    }
    // Only a value outside the enumerators gets here, such as one cast from an integer.
    return "Stopped";
}

// Id 0 is what a default-made handle carries, so it gives null without trying the lock. Callers
// must test the result, since the engine may already be gone.
std::shared_ptr<AudioEngine> EventInstance::engine() const { return id_ ? engine_.lock() : nullptr; }

bool EventInstance::isValid() const {
    auto e = engine();
    return e && e->IsValid(id_);
}
void EventInstance::Start() const {
    if (auto e = engine()) e->Start(id_);
}
void EventInstance::Stop(StopMode mode) const {
    if (auto e = engine()) e->Stop(id_, mode);
}
void EventInstance::Release() const {
    if (auto e = engine()) e->Release(id_);
}
void EventInstance::Set3DAttributes(const Vector3& position) const {
    if (auto e = engine()) e->Set3DAttributes(id_, position);
}
void EventInstance::SetParameter(std::string_view name, float value, bool ignoreSeekSpeed) const {
    if (auto e = engine()) e->SetParameter(id_, name, value, ignoreSeekSpeed);
}
std::optional<float> EventInstance::GetParameter(std::string_view name) const {
    auto e = engine();
    return e ? e->GetParameter(id_, name) : std::nullopt;
}
PlaybackState EventInstance::GetPlaybackState() const {
    auto e = engine();
    return e ? e->GetPlaybackState(id_) : PlaybackState::Stopped;
}

}  // namespace engine
