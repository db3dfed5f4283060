/*
 * Holds one process-wide clock state and answers time queries from it. The runtime writes the
 * fields through Mutable, and the getters choose between frame and fixed-step values by
 * inFixedStep, so the same call gives a different clock inside a fixed step.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
Time::State g_state;
}

Time::State& Time::Mutable() { return g_state; }
void Time::Reset() { g_state = State{}; }

float Time::deltaTime() { return g_state.inFixedStep ? g_state.fixedDeltaTime : g_state.deltaTime; }
float Time::unscaledDeltaTime() { return g_state.unscaledDeltaTime; }
float Time::smoothDeltaTime() {
    if (g_state.inFixedStep) return g_state.fixedDeltaTime;
    // A negative average means no frame has been measured and counts as 0. The cap comes before
    // the scale: an average of 0.5 with a maximum of 0.25 and scale 2 gives 0.5.
    const float smooth = g_state.smoothUnscaledDeltaTime < 0.0f ? 0.0f : g_state.smoothUnscaledDeltaTime;
    return (smooth < g_state.maximumDeltaTime ? smooth : g_state.maximumDeltaTime) * g_state.timeScale;
}
float Time::fixedDeltaTime() { return g_state.fixedDeltaTime; }
// The floor keeps the step above zero; NaN fails the comparison and gets the floor too.
void Time::SetFixedDeltaTime(float seconds) { g_state.fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
float Time::maximumDeltaTime() { return g_state.maximumDeltaTime; }
float Time::timeScale() { return g_state.timeScale; }
void Time::SetTimeScale(float scale) { g_state.timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::time() { return static_cast<float>(g_state.inFixedStep ? g_state.fixedTime : g_state.time); }
float Time::fixedTime() { return static_cast<float>(g_state.fixedTime); }
float Time::unscaledTime() { return static_cast<float>(g_state.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_state.realtime); }
std::int64_t Time::frameCount() { return g_state.frameCount; }
bool Time::inFixedTimeStep() { return g_state.inFixedStep; }

}  // namespace engine
