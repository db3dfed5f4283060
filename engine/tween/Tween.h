#pragma once
// A handle to one tween or sequence. Copyable and safe to use after the tween has ended (every
// setter and control then does nothing, every query reports an ended tween); an empty handle
// behaves the same. Setters chain: tween::Move(t, end, 1).SetEase(Ease::OutBack).SetDelay(0.2f).
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // Back's overshoot or Elastic's amplitude, and Elastic's period.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // The curve is read over its own time range: its last key is the tween's end.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetEase(std::function<float(float)> ease);
    Tween& SetDelay(float seconds);
    // -1 loops without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdateType type, bool independentOfTimeScale = false);
    // Real (unscaled) time when true: runs on while the game is paused at time scale 0.
    Tween& SetUpdate(bool independentOfTimeScale);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Jump to the given end value now and tween back to the current one; with `relative`, the
    // given value is an offset from the current one.
    Tween& From(bool relative = false);
    // A target dies with its object: the tween then ends without touching it (OnKill, no OnComplete).
    Tween& SetTarget(TweenTarget target);
    Tween& SetId(std::string id);
    // false keeps the tween after it completes, so it can Restart or Rewind (kill it yourself).
    Tween& SetAutoKill(bool autoKill);

    Tween& OnStart(std::function<void()> callback);         // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);        // every step
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);      // at the end of the last loop, never after Kill
    Tween& OnKill(std::function<void()> callback);          // when it leaves the system, however it ended

    // Ends the tween where it stands; with `complete`, first jumps to the end with callbacks.
    void Kill(bool complete = false);
    // Jumps to the end (OnComplete runs unless `withCallbacks` is false); endless loops finish
    // the loop they are in.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();
    void TogglePause();
    // From the start again, delay included, and playing.
    void Restart();
    // Back to the start values, paused.
    void Rewind();

    bool IsActive() const;    // not yet killed (an auto-killed tween stops being active when it completes)
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;
    bool IsStarted() const;   // the delay is over
    // Seconds played, delay not included; with `includeLoops` false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or with `includeLoops` all loops (infinite for endless ones); delay not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;

    bool valid() const { return core_ != nullptr; }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

protected:
    // The core while it can still be changed.
    detail::TweenCore* live() const { return core_ && core_->active ? core_.get() : nullptr; }

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine::tween
