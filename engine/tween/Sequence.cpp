/*
 * Plays a list of child tweens against one shared timeline. The Sequence methods check that the
 * sequence has not started and that the tween is fresh, then place it through
 * SequenceCore::Insert, which tracks the total duration and the last start time. During play,
 * ApplyAt converts the timeline position to each child's local time and drives the child there.
 * Resets, kills and callback release are passed on to the children.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::tween {
namespace detail {
namespace {

// A zero-length tween whose completion is the callback.
class CallbackCore final : public TweenCore {
protected:
    void ApplyAt(float, int, bool) override {}
};

}  // namespace

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> child) {
    at = std::max(0.0f, at);
    // An endless child would have no finite length to add to the timeline.
    if (child->loops < 0) {
        Debug::LogWarning("[Tween] A tween with endless loops in a sequence plays its loop once");
        child->loops = 1;
    }
    child->owned = true;
    // A finished child must stay usable, since a loop or a backward pass moves it again.
    child->autoKill = false;
    child->playing = true;
    lastStart = at;
    duration = std::max(duration, at + child->FiniteDuration());
    // upper_bound places the item after those with an equal start, so ties keep insertion order.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](float t, const Item& i) { return t < i.at; });
    items_.insert(pos, Item{at, std::move(child)});
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    auto core = std::make_shared<CallbackCore>();
    core->onComplete = std::move(callback);
    // Insert moves lastStart; restoring it lets a Join after a callback still line up with the
    // previous tween.
    const float keepLast = lastStart;
    Insert(at, std::move(core));
    lastStart = keepLast;
}

void SequenceCore::Shift(float seconds) {
    for (Item& item : items_) item.at += seconds;
    lastStart += seconds;
    duration += seconds;
}

// Only extends the total; start times stay put. A child lengthened after a later Append therefore
// overlaps the tween that follows it.
void SequenceCore::Startup() {
    // Children may have been changed after they were added.
    for (const Item& item : items_) duration = std::max(duration, item.at + item.tween->FiniteDuration());
}

void SequenceCore::ApplyAt(float position, int, bool backward) {
    // Mirrors the position on a backward pass: with duration 3, position 1 means local time 2.
    const float local = backward ? duration - position : position;
    auto visit = [&](Item& item) {
        TweenCore& child = *item.tween;
        if (!child.active) return;
        const float t = local - item.at;
        if (t < 0.0f) {
            // Not reached (yet, or again after a loop or a way back): shown at its start, if it has one.
            if (child.elapsed > 0.0f || child.complete) child.ResetToStart();
            return;
        }
        const bool muted = child.callbacksMuted;
        // Silences the child for this step if the sequence is muted or running backward; its own
        // setting is restored after Goto.
        child.callbacksMuted = muted || callbacksMuted || backward;
        child.Goto(std::min(t, child.FiniteDuration()));
        child.callbacksMuted = muted;
    };
    // Where children write the same property the last visited wins, so the order flips with the
    // direction.
    if (backward) std::for_each(items_.rbegin(), items_.rend(), visit);
    else std::for_each(items_.begin(), items_.end(), visit);
}

// Latest first, so that when several children share a property the earliest one's start value is
// what remains.
void SequenceCore::OnLoopRestart() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween->active) it->tween->ResetToStart();
}

void SequenceCore::ResetToStart() {
    OnLoopRestart();
    TweenCore::ResetToStart();
}

void SequenceCore::OnKilled() {
    for (Item& item : items_) item.tween->Kill(false);
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (Item& item : items_) item.tween->ReleaseCallbacks();
}

}  // namespace detail

// Null once the sequence has started, which turns the building methods into silent no-ops. The
// cast relies on the constructor accepting just a SequenceCore.
detail::SequenceCore* Sequence::sequence() const {
    auto* c = live();
    return c && !c->started ? static_cast<detail::SequenceCore*>(c) : nullptr;
}

namespace {
std::shared_ptr<detail::TweenCore> Adoptable(const Tween& tween) {
    auto& core = tween.core();
    // The owned test stops one tween from being placed in two sequences or twice in one.
    if (!core || !core->active || core->owned || core->started) {
        Debug::LogWarning("[Tween] Only a fresh, live tween can be added to a sequence");
        return nullptr;
    }
    return core;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = sequence()) {
        if (auto core = Adoptable(tween)) s->Insert(s->duration, std::move(core));
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // After Append of 1 second and Join of 2 seconds, both start at 0 and the next Append starts
    // at 2.
    if (auto* s = sequence()) {
        if (auto core = Adoptable(tween)) s->Insert(s->lastStart, std::move(core));
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* s = sequence()) {
        if (auto core = Adoptable(tween)) s->Insert(at, std::move(core));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds length without an item and leaves lastStart alone, so a following Join still goes to
    // the last tween's start, not to the end of the gap.
    if (auto* s = sequence()) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = sequence()) s->Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = sequence()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* s = sequence()) s->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine::tween
