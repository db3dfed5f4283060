#include "engine/audio/Audio.h"

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

struct State {
    std::shared_ptr<AudioEngine> engine;
    bool installed = false;  // set by a front end, kept across runtimes
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

AudioEngine& Audio::Engine() {
    // The system's creation gives each runtime its own recording, so one run's calls never show in the next.
    if (Runtime::HasCurrent()) Runtime::Current().System<AudioSystem>();
    State& s = Current();
    if (!s.engine) s.engine = std::make_shared<RecordingAudioEngine>();
    return *s.engine;
}

void Audio::SetEngine(std::shared_ptr<AudioEngine> engine) {
    State& s = Current();
    s.installed = engine != nullptr;
    s.engine = engine ? std::move(engine) : std::make_shared<RecordingAudioEngine>();
}

RecordingAudioEngine* Audio::Recording() { return dynamic_cast<RecordingAudioEngine*>(&Engine()); }

void Audio::OnRuntimeStarted() {
    State& s = Current();
    if (!s.installed) s.engine = std::make_shared<RecordingAudioEngine>();
}

void AudioSystem::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::EndOfFrame) return;
    if (auto& engine = Current().engine) engine->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
