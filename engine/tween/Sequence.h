#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Tweens added to a sequence
// are stepped by it (no longer on their own) and take their start values when the timeline
// first reaches them. A sequence plays linearly; its loops replay the whole timeline. On yoyo
// loops the children run backwards; timeline callbacks fire on forward passes only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    void Insert(float at, std::shared_ptr<TweenCore> child);
    void InsertCallback(float at, std::function<void()> callback);
    void Shift(float seconds);
    float lastStart = 0.0f;

    void ResetToStart() override;
    void ReleaseCallbacks() override;

protected:
    void Startup() override;
    void ApplyAt(float position, int loopIndex, bool backward) override;
    void OnLoopRestart() override;
    void OnKilled() override;

private:
    struct Item {
        float at;
        std::shared_ptr<TweenCore> tween;
    };
    std::vector<Item> items_;  // ordered by start time, then by insertion
};

}  // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the last appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything already in the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    detail::SequenceCore* sequence() const;
};

}  // namespace engine::tween
