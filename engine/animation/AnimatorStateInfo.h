#pragma once
// A snapshot of one layer's state as an Animator reports it: hashes, length, playback position.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;  // hash of the state name
    int fullPathHash = 0;   // hash of "<layer name>.<state name>"
    int tagHash = 0;        // hash of the state's tag (hash of "" when it has none)
    // Seconds one pass takes at the state's own speed (state speed x speed parameter), the
    // animator's overall speed left out; the authored length when that speed is not positive.
    float length = 0.0f;
    // Passes since the state was entered: the integer part counts loops, the fraction is the
    // position. Grows past 1 for states that do not loop.
    float normalizedTime = 0.0f;
    float speed = 1.0f;            // the state's authored speed
    float speedMultiplier = 1.0f;  // the value of its speed parameter, 1 without one
    bool loop = false;

    int nameHash() const { return fullPathHash; }
    // True for the state's short name or its "<layer>.<state>" path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

}  // namespace engine
