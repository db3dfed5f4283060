/*
 * Keeps a tween's time and turns it into a loop and a position. Step and Complete both work
 * through Goto, which captures the start values on first passing the delay, shows the state
 * through ApplyAt and fires callbacks. A callback may kill the tween, so active is checked again
 * before the work goes on. Rewinding resets the time but not the started flag, so start values are
 * captured only once.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::tween::detail {

float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loopCount());
}

float TweenCore::FiniteDuration() const {
    return delay + duration * static_cast<float>(loops < 0 ? 1 : loopCount());
}

// A custom function comes first, then a curve, then the named ease. Progress is stretched to the
// curve's length: for one 2 seconds long, t = 0.5 reads it at 1.
float TweenCore::EaseValue(float t) const {
    if (customEase) return customEase(t);
    if (curve) return curve->Evaluate(t * (curve->duration() > 0.0f ? curve->duration() : 1.0f));
    return Evaluate(ease, t, overshoot, amplitude, period);
}

// Exceptions from a callback are logged and stop here, so the timeline goes on; those from getters
// and setters pass through to the caller.
void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback || callbacksMuted) return;
    try {
        // A copy, so the callback may kill the tween (and so drop the original) while it runs.
        auto run = callback;
        run();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void TweenCore::Goto(float time) {
    if (!active) return;
    // Checked before anything is shown, so no setter runs for an object that is gone.
    if (HasDeadTarget()) {
        EndQuietly();
        return;
    }
    // Must be taken before elapsed is overwritten. An unchanged time counts as forward.
    const bool forward = time >= elapsed;
    elapsed = std::max(0.0f, time);
    if (elapsed < delay) {
        // Only a tween moved back into its delay has a start value to show.
        if (started) ApplyAt(0.0f, 0, false);
        completedLoops = 0;
        complete = false;
        return;
    }
    if (!started) {
        started = true;
        Startup();
        Fire(onStart);
        if (!active) return;
    }

    const bool endless = loops < 0;
    const int count = endless ? INT_MAX : loopCount();
    const float t = elapsed - delay;
    int loopIndex = 0;
    float position = 0.0f;
    bool done = false;
    if (duration <= 0.0f) {
        // Nothing to spread over time: jump to the end (endless loops of nothing would spin).
        done = true;
        loopIndex = endless ? 0 : count - 1;
    } else if (!endless && t >= duration * static_cast<float>(count)) {
        done = true;
        loopIndex = count - 1;
        position = duration;
    } else {
        // With duration 2, t = 5 gives loop 2 at position 1. The cap keeps the conversion within
        // int on very long runs.
        const double index = std::floor(static_cast<double>(t) / duration);
        loopIndex = index >= static_cast<double>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(index);
        position = t - static_cast<float>(loopIndex) * duration;
    }
    const int reached = done ? (endless ? 1 : count) : loopIndex;

    // Going back fires only onUpdate. The loop count drops too, so those loops report again on the
    // way forward.
    if (!forward) {
        complete = complete && done;
        completedLoops = reached;
        ApplyAt(position, loopIndex, Backward(loopIndex));
        Fire(onUpdate);
        return;
    }

    // Loops passed over in this step end properly before the next one begins.
    while (completedLoops < reached && completedLoops < loopIndex) {
        ApplyAt(duration, completedLoops, Backward(completedLoops));
        ++completedLoops;
        Fire(onStepComplete);
        if (!active) return;
        // A yoyo goes on from where it stands, so nothing is reset.
        if (loopType != LoopType::Yoyo) OnLoopRestart();
    }
    if (complete) return;
    ApplyAt(done ? duration : position, loopIndex, Backward(loopIndex));
    Fire(onUpdate);
    if (!active || !done) return;
    completedLoops = reached;
    complete = true;
    Fire(onStepComplete);
    Fire(onComplete);
    if (autoKill && active) Kill(false);
}

void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (completeFirst) Complete(true);
    // Completing may already have killed the tween through autoKill; without this check onKill
    // would run twice.
    if (!active) return;
    // Cleared before the callback, so a Kill from inside onKill returns at once.
    active = false;
    playing = false;
    OnKilled();
    // OnKill runs however the tween ended, muted completion included.
    const bool muted = callbacksMuted;
    callbacksMuted = false;
    Fire(onKill);
    callbacksMuted = muted;
}

void TweenCore::Complete(bool withCallbacks) {
    if (!active || complete) return;
    const bool muted = callbacksMuted;
    callbacksMuted = muted || !withCallbacks;
    // Endless loops finish the loop they are in.
    if (loops < 0) loops = std::max(1, completedLoops + 1);
    Goto(FullDuration());
    callbacksMuted = muted;
}

void TweenCore::ResetToStart() {
    if (started) ApplyAt(0.0f, 0, false);
    elapsed = 0.0f;
    completedLoops = 0;
    complete = false;
}

void TweenCore::Restart() {
    if (!active) return;
    ResetToStart();
    playing = true;
}

void TweenCore::ReleaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    customEase = nullptr;
}

void Tweener::ApplyAt(float position, int loopIndex, bool backward) {
    // A tween without length counts as finished, which also avoids dividing by zero.
    float t = duration > 0.0f ? position / duration : 1.0f;
    // Flipped before easing, so the way back retraces the same eased values.
    if (backward) t = 1.0f - t;
    Apply(EaseValue(t), loopType == LoopType::Incremental ? loopIndex : 0);
}

}  // namespace engine::tween::detail
