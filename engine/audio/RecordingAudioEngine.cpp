/*
 * Imitates a sound backend by logging commands and keeping just enough state to answer queries
 * about them. Playback, parameter and bus commands each append an AudioCall, even when the path or
 * instance is unknown, while queries leave no entry. CreateInstance hands out an id that keys the
 * instance map, Start and a fading Stop set a transitional state, and Update settles it. An
 * instance leaves the map once it is both released and stopped, a condition that Release, Stop and
 * Update each check because any of them can complete it.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const char* AudioCallKindName(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PlayOneShot: return "PlayOneShot";
        case AudioCallKind::CreateInstance: return "CreateInstance";
        case AudioCallKind::Start: return "Start";
        case AudioCallKind::Stop: return "Stop";
        case AudioCallKind::Release: return "Release";
        case AudioCallKind::Set3DAttributes: return "Set3DAttributes";
        case AudioCallKind::SetParameter: return "SetParameter";
        case AudioCallKind::SetGlobalParameter: return "SetGlobalParameter";
        case AudioCallKind::SetBusVolume: return "SetBusVolume";
        case AudioCallKind::SetBusMuted: return "SetBusMuted";
    }
    return "?";
}

namespace {
AudioCall Entry(AudioCallKind kind, std::string path = {}, std::uint64_t instance = 0) {
    AudioCall call;
    call.kind = kind;
    call.path = std::move(path);
    call.instance = instance;
    return call;
}
}  // namespace

// Replaces the earlier bank instead of adding to it. An empty list still counts as a loaded bank,
// after which no path exists.
void RecordingAudioEngine::LoadBank(std::vector<std::string> eventPaths) {
    bank_.clear();
    bank_.insert(eventPaths.begin(), eventPaths.end());
    bankLoaded_ = true;
}

bool RecordingAudioEngine::EventExists(std::string_view path) const {
    if (bankLoaded_) return bank_.find(path) != bank_.end();
    // The prefix is 7 characters long, so at least one more must follow: "event:/" is refused and
    // "event:/A", with 8, is accepted.
    return path.starts_with("event:/") && path.size() > 7;
}

void RecordingAudioEngine::PlayOneShot(std::string_view path, std::optional<Vector3> position) {
    const bool known = EventExists(path);
    if (!known) Debug::LogWarning("[Audio] Event not found: {0}", path);
    AudioCall call = Entry(AudioCallKind::PlayOneShot, std::string(path));
    // An omitted position is logged as the origin, so the entry looks the same as one for an
    // explicit zero position.
    call.position = position.value_or(Vector3::zero());
    call.valid = known;
    Record(std::move(call));
}

EventInstance RecordingAudioEngine::CreateInstance(std::string_view path) {
    const bool known = EventExists(path);
    AudioCall call = Entry(AudioCallKind::CreateInstance, std::string(path));
    call.valid = known;
    // The failed attempt is logged with instance 0 and uses up no id. The default handle returned
    // never reaches the engine, so later calls on it leave no entries.
    if (!known) {
        Debug::LogWarning("[Audio] Event not found: {0}", path);
        Record(std::move(call));
        return {};
    }
    // Ids count up from 1 and are not reused, so an old handle cannot reach a newer instance, and
    // 0 stays free for the invalid handle.
    const std::uint64_t id = nextId_++;
    // Indexing the map creates the entry in its default state, Stopped, where it stays until Start
    // is called.
    instances_[id].path = std::string(path);
    call.instance = id;
    Record(std::move(call));
    // The handle gets its weak pointer from weak_from_this, so it works only when a shared_ptr
    // owns this engine; otherwise the pointer is empty and the handle ignores calls.
    return MakeHandle(id);
}

void RecordingAudioEngine::SetGlobalParameter(std::string_view name, float value, bool ignoreSeekSpeed) {
    // The new value is readable at once. The seek flag goes into the log entry but does not delay
    // the change.
    globals_.insert_or_assign(std::string(name), value);
    AudioCall call = Entry(AudioCallKind::SetGlobalParameter);
    call.name = std::string(name);
    call.value = value;
    call.ignoreSeekSpeed = ignoreSeekSpeed;
    Record(std::move(call));
}

std::optional<float> RecordingAudioEngine::GetGlobalParameter(std::string_view name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? std::nullopt : std::optional<float>(it->second);
}

void RecordingAudioEngine::SetBusVolume(std::string_view bus, float volume) {
    // Clamped before both storing and logging, so a request for -0.5 appears as 0 in each. There
    // is no upper limit.
    volume = std::max(0.0f, volume);
    busVolume_.insert_or_assign(std::string(bus), volume);
    AudioCall call = Entry(AudioCallKind::SetBusVolume, std::string(bus));
    call.value = volume;
    Record(std::move(call));
}

float RecordingAudioEngine::GetBusVolume(std::string_view bus) const {
    auto it = busVolume_.find(bus);
    // A bus whose volume was never set reads as 1.
    return it == busVolume_.end() ? 1.0f : it->second;
}

void RecordingAudioEngine::SetBusMuted(std::string_view bus, bool muted) {
    // Muting is kept apart from volume, so unmuting brings back whatever volume the bus had.
    if (muted) mutedBuses_.insert(std::string(bus));
    else if (auto it = mutedBuses_.find(bus); it != mutedBuses_.end()) mutedBuses_.erase(it);
    AudioCall call = Entry(AudioCallKind::SetBusMuted, std::string(bus));
    call.value = muted ? 1.0f : 0.0f;
    Record(std::move(call));
}

bool RecordingAudioEngine::IsBusMuted(std::string_view bus) const { return mutedBuses_.find(bus) != mutedBuses_.end(); }

// The elapsed time is ignored: one call completes one transition, however long the frame. An
// instance started and then stopped with a fade before the call goes from Stopping to Stopped and
// never reads Playing.
void RecordingAudioEngine::Update(float) {
    for (auto it = instances_.begin(); it != instances_.end();) {
        Instance& i = it->second;
        if (i.state == PlaybackState::Starting) i.state = PlaybackState::Playing;
        else if (i.state == PlaybackState::Stopping) i.state = PlaybackState::Stopped;
        // erase returns the next iterator, which is why the increment sits in the other branch;
        // stepping on from an erased element would be invalid. A released instance that is Playing
        // stays here until something stops it.
        if (i.released && i.state == PlaybackState::Stopped) it = instances_.erase(it);
        else ++it;
    }
}

// Commands use this overload, which warns about an unknown id; queries use the const one, which
// stays silent. The pointer is good until the instance is erased.
RecordingAudioEngine::Instance* RecordingAudioEngine::Find(std::uint64_t id, const char* operation) {
    auto it = instances_.find(id);
    if (it != instances_.end()) return &it->second;
    Debug::LogWarning("[Audio] {0} on an invalid event instance", operation);
    return nullptr;
}

const RecordingAudioEngine::Instance* RecordingAudioEngine::Find(std::uint64_t id) const {
    auto it = instances_.find(id);
    return it == instances_.end() ? nullptr : &it->second;
}

bool RecordingAudioEngine::IsValid(std::uint64_t id) const { return Find(id) != nullptr; }

void RecordingAudioEngine::Start(std::uint64_t id) {
    Instance* i = Find(id, "Start");
    // An unknown id is logged with an empty path but keeps the id the caller passed.
    AudioCall call = Entry(AudioCallKind::Start, i ? i->path : std::string(), id);
    call.valid = i != nullptr;
    Record(std::move(call));
    // Starting again restarts the event from its beginning.
    if (i) i->state = PlaybackState::Starting;
}

void RecordingAudioEngine::Stop(std::uint64_t id, StopMode mode) {
    Instance* i = Find(id, "Stop");
    AudioCall call = Entry(AudioCallKind::Stop, i ? i->path : std::string(), id);
    call.stopMode = mode;
    call.valid = i != nullptr;
    Record(std::move(call));
    // Stopping an instance that is already stopped is logged as valid but changes nothing; without
    // this return a fading stop would make it read Stopping until the next Update.
    if (!i || i->state == PlaybackState::Stopped) return;
    i->state = mode == StopMode::Immediate ? PlaybackState::Stopped : PlaybackState::Stopping;
    // An immediate stop skips the Stopping state, so a released instance is removed here without
    // waiting for Update. The pointer dangles after the erase and must not be used again.
    if (i->released && i->state == PlaybackState::Stopped) instances_.erase(id);
}

// On an instance that was never started this erases it at once. On a Playing one it only sets the
// mark: a later fading Stop makes it Stopping, and the following Update removes it. Until then the
// handle stays valid and still takes commands.
void RecordingAudioEngine::Release(std::uint64_t id) {
    Instance* i = Find(id, "Release");
    AudioCall call = Entry(AudioCallKind::Release, i ? i->path : std::string(), id);
    call.valid = i != nullptr;
    Record(std::move(call));
    if (!i) return;
    i->released = true;
    if (i->state == PlaybackState::Stopped) instances_.erase(id);
}

void RecordingAudioEngine::Set3DAttributes(std::uint64_t id, const Vector3& position) {
    Instance* i = Find(id, "Set3DAttributes");
    AudioCall call = Entry(AudioCallKind::Set3DAttributes, i ? i->path : std::string(), id);
    call.position = position;
    call.valid = i != nullptr;
    Record(std::move(call));
    if (i) i->position = position;
}

void RecordingAudioEngine::SetParameter(std::uint64_t id, std::string_view name, float value, bool ignoreSeekSpeed) {
    Instance* i = Find(id, "SetParameter");
    AudioCall call = Entry(AudioCallKind::SetParameter, i ? i->path : std::string(), id);
    call.name = std::string(name);
    call.value = value;
    call.ignoreSeekSpeed = ignoreSeekSpeed;
    call.valid = i != nullptr;
    Record(std::move(call));
    // Any name is accepted, and the value applies at once whatever the seek flag says.
    if (i) i->parameters.insert_or_assign(std::string(name), value);
}

// No value can mean either an unknown instance or a parameter that was never set on it; defaults
// are not known here.
std::optional<float> RecordingAudioEngine::GetParameter(std::uint64_t id, std::string_view name) const {
    const Instance* i = Find(id);
    if (!i) return std::nullopt;
    auto it = i->parameters.find(name);
    return it == i->parameters.end() ? std::nullopt : std::optional<float>(it->second);
}

PlaybackState RecordingAudioEngine::GetPlaybackState(std::uint64_t id) const {
    const Instance* i = Find(id);
    return i ? i->state : PlaybackState::Stopped;
}

// Returns copies in the order they were logged, so the result survives ClearCalls.
std::vector<AudioCall> RecordingAudioEngine::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [kind](const AudioCall& c) { return c.kind == kind; });
    return out;
}

std::string RecordingAudioEngine::PathOf(std::uint64_t id) const {
    const Instance* i = Find(id);
    return i ? i->path : std::string();
}

}  // namespace engine
