/*
 * Passes settings and controls on to the shared core. Changes go through live(), which gives null
 * for an empty handle or an ended tween, so those calls fall through and still return the handle
 * for chaining. Queries read the core directly and keep answering after the tween has ended.
 * Delay, loops, relative and From are fixed once the tween has started, because the position and
 * the captured values depend on them; the other settings can change while it runs.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::tween {

// EaseValue prefers a custom function or a curve over the named ease, so both are cleared or the
// new ease would have no effect.
Tween& Tween::SetEase(Ease ease) {
    if (auto* c = live()) {
        c->ease = ease;
        c->overshoot = kDefaultOvershoot;
        c->amplitude = 1.0f;
        c->period = 0.0f;
        c->curve.reset();
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* c = live()) {
        // Must come first, as it resets the three values set below.
        SetEase(ease);
        c->overshoot = overshootOrAmplitude;
        c->amplitude = overshootOrAmplitude;
        c->period = period;
    }
    return *this;
}

// A custom function would win over the curve, so it has to go.
Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto* c = live()) {
        c->customEase = nullptr;
        c->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    }
    return *this;
}

// Dropping the curve matters when the function is empty: the tween then falls back to its named
// ease.
Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (auto* c = live()) {
        c->curve.reset();
        c->customEase = std::move(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Goto subtracts the delay from the elapsed time, so changing it midway would make the value
    // jump.
    if (auto* c = live(); c && !c->started) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = live(); c && !c->started) {
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independentOfTimeScale) {
    if (auto* c = live()) {
        c->updateType = type;
        c->unscaled = independentOfTimeScale;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (auto* c = live()) c->unscaled = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* c = live(); c && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    auto* c = live();
    if (!c || c->started) return *this;
    // Only single tweens have an end value to swap with the start.
    if (auto* t = dynamic_cast<detail::Tweener*>(c)) {
        t->SetFrom(relative);
    } else {
        Debug::LogWarning("[Tween] From() applies to single tweens, not to sequences");
    }
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (auto* c = live()) c->target = std::move(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* c = live()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    // A child of a sequence keeps its setting: once killed it would ignore Goto and could not be
    // moved again.
    if (auto* c = live(); c && !c->owned) c->autoKill = autoKill;
    return *this;
}

// Each callback setter replaces the previous callback; they do not add up.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* c = live()) c->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* c = live()) c->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* c = live()) c->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* c = live()) c->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* c = live()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* c = live()) c->Kill(complete);
}
void Tween::Complete(bool withCallbacks) {
    if (auto* c = live()) c->Complete(withCallbacks);
}
// Pausing only stops the system from stepping the tween; Complete and Kill still work on it.
void Tween::Pause() {
    if (auto* c = live()) c->playing = false;
}
void Tween::Play() {
    if (auto* c = live()) c->playing = true;
}
void Tween::TogglePause() {
    if (auto* c = live()) c->playing = !c->playing;
}
void Tween::Restart() {
    if (auto* c = live()) c->Restart();
}
// The tween stays marked as started, so playing it again neither reads the start values anew nor
// runs OnStart a second time.
void Tween::Rewind() {
    if (auto* c = live()) {
        c->ResetToStart();
        c->playing = false;
    }
}

bool Tween::IsActive() const { return core_ && core_->active; }
bool Tween::IsPlaying() const { return core_ && core_->active && core_->playing && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsStarted() const { return core_ && core_->started; }

// With delay 0.5, duration 2 and 3 loops, 5.5 elapsed seconds give 5 played, or 1 within the third
// loop. The cap is needed because a step can run past the end.
float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0.0f;
    float played = std::max(0.0f, core_->elapsed - core_->delay);
    if (core_->loops >= 0) played = std::min(played, core_->duration * static_cast<float>(core_->loopCount()));
    if (includeLoops || core_->duration <= 0.0f) return played;
    // At the end all loops are counted as completed, so the subtraction below would give 0 instead
    // of a full loop.
    if (core_->complete) return core_->duration;
    return played - static_cast<float>(core_->completedLoops) * core_->duration;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (!includeLoops) return core_->duration;
    // For endless loops this stays infinite, as infinity less the delay is still infinity.
    return core_->FullDuration() - core_->delay;
}

int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
float Tween::Delay() const { return core_ ? core_->delay : 0.0f; }

}  // namespace engine::tween
