#pragma once
// Frame time. The runtime advances it once a frame from the step it is given, so a headless run
// with a fixed step is exactly repeatable; nothing here reads the operating system's clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();          // scaled, clamped to maximumDeltaTime; fixedDeltaTime inside fixed steps
    static float unscaledDeltaTime();  // the frame's real step
    // deltaTime with the real step averaged over recent frames, so one long frame does not jerk
    // what follows it; under a fixed step it equals deltaTime.
    static float smoothDeltaTime();
    static float fixedDeltaTime();     // 0.02 s unless changed
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();   // 1/3 s: a long hitch does not become one huge step
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values become 0
    static float time();               // scaled seconds since start; fixedTime inside fixed steps
    static float fixedTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    // The runtime's side: not for game code.
    struct State;
    static State& Mutable();
    static void Reset();
};

struct Time::State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothUnscaledDeltaTime = -1.0f;  // below 0 until the first frame
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
