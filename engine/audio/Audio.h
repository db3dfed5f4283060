#pragma once
// The static access point of the sound engine: Audio::Engine() is the backend the game plays
// through. It is a fresh RecordingAudioEngine for every runtime unless a front end installs an
// audible one with SetEngine; AudioSystem advances it once a frame.
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Audio {
public:
    static constexpr const char* kEffectsBus = "effects";
    static constexpr const char* kMusicBus = "music";

    static AudioEngine& Engine();
    // nullptr goes back to the recording backend.
    static void SetEngine(std::shared_ptr<AudioEngine> engine);
    // The recording backend when it is the one in use (tests read its calls), else nullptr.
    static RecordingAudioEngine* Recording();

private:
    friend class AudioSystem;
    static void OnRuntimeStarted();
};

// Advances the current backend at the end of every frame, on real time, so instances started
// or stopped during a frame read Starting or Stopping until that frame is over.
class AudioSystem : public EngineSystem {
public:
    AudioSystem() { Audio::OnRuntimeStarted(); }
    void OnPhase(FramePhase phase, Runtime& runtime) override;
};

}  // namespace engine
