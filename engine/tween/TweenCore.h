#pragma once
// The timing engine shared by every tween and sequence: delay, loops, callbacks and the jump to
// any point of the timeline (Goto). Game code reaches it through the Tween handle only.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop continues from where the previous one ended
};

enum class UpdateType {
    Normal,  // stepped after Update and routines
    Late,    // stepped after LateUpdate
};

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings (read when the tween starts, so they may be set in any order after creation).
    float delay = 0.0f;
    float duration = 0.0f;  // one loop
    int loops = 1;          // -1: without end
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float amplitude = 1.0f;
    float period = 0.0f;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<float(float)> customEase;
    TweenTarget target;
    std::string id;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool active = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool owned = false;           // a child of a sequence: stepped by it, not by the system
    bool callbacksMuted = false;  // Complete(false) runs to the end without callbacks
    float elapsed = 0.0f;         // since the tween began, delay included
    int completedLoops = 0;

    void Step(float dt) { Goto(elapsed + dt); }
    // Puts the tween where it is `time` seconds after it began (delay included), firing the
    // callbacks of the way when moving forward.
    void Goto(float time);
    void Kill(bool completeFirst);
    void Complete(bool withCallbacks);
    // Back to the start values and the beginning of the delay.
    virtual void ResetToStart();
    void Restart();

    int loopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
    // Delay plus all loops; infinite for endless loops.
    float FullDuration() const;
    // As FullDuration, with endless loops counted once (how long it lasts inside a sequence).
    float FiniteDuration() const;
    float EaseValue(float t) const;
    // Drops the callbacks, so a lambda holding its own handle does not keep the tween alive.
    virtual void ReleaseCallbacks();
    virtual bool HasDeadTarget() const { return target.dead(); }
    // Gives up without touching the target (its object is gone). Never completes.
    void EndQuietly() { Kill(false); }

protected:
    // Called once, when the delay is over: capture start values.
    virtual void Startup() {}
    // Show the state at `position` seconds into loop `loopIndex`; `backward` for yoyo returns.
    virtual void ApplyAt(float position, int loopIndex, bool backward) = 0;
    virtual void OnLoopRestart() {}
    virtual void OnKilled() {}
    void Fire(const std::function<void()>& callback);

private:
    bool Backward(int loopIndex) const { return loopType == LoopType::Yoyo && (loopIndex % 2) == 1; }
};

// A tween of one value along eased progress.
class Tweener : public TweenCore {
public:
    // Start at the given value and tween to the current one.
    virtual void SetFrom(bool fromRelative) = 0;

protected:
    void ApplyAt(float position, int loopIndex, bool backward) override;
    virtual void Apply(float eased, int loopIndex) = 0;
};

}  // namespace detail
}  // namespace engine::tween
