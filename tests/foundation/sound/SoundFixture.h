#pragma once
// A runtime with a temporary data folder (the sound settings are preferences) and helpers that
// read the recording sound backend as short texts.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace atoll_test {

class SoundFixture : public RuntimeFixture {
protected:
    static engine::RecordingAudioEngine& Recording() { return *engine::Audio::Recording(); }

    // Global parameter sets as "Name=value", marked "!" when they skip the seek speed.
    static std::vector<std::string> TakeGlobals() {
        std::vector<std::string> out;
        for (const auto& c : Recording().CallsOf(engine::AudioCallKind::SetGlobalParameter))
            out.push_back(fmt::format("{}={}{}", c.name, c.value, c.ignoreSeekSpeed ? "!" : ""));
        Recording().ClearCalls();
        return out;
    }
    // One-shots as "path@(x, y, z)".
    static std::vector<std::string> OneShots() {
        std::vector<std::string> out;
        for (const auto& c : Recording().CallsOf(engine::AudioCallKind::PlayOneShot))
            out.push_back(c.path + "@" + (c.position ? c.position->ToString() : std::string("none")));
        return out;
    }
};

}  // namespace atoll_test
