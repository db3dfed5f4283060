/*
 * Tracks particles purely as a queue of death times on a private clock, so the live count is the
 * queue's size. Simulate advances that clock, uses up the start delay, emits the step piece by
 * piece along the cycle, then drops expired entries. Once emission has ended and the queue is
 * empty, BecomeStoppedIfDone arms finishPending_, and a later TryFinish runs the stop action when
 * the active child systems have stopped too. Enabling registers the system with
 * ParticleSystemUpdate and disabling removes it.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/particles/IParticleSystemStoppedReceiver.h"
#include "engine/particles/ParticleSystemUpdate.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // float frame steps summing to a round time count as reaching it
// Keeps a cycle from having zero length, which would give a looping system pieces of 0 and an
// endless loop in Simulate.
constexpr double kMinDuration = 1e-3;
}  // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    // No separate call is made for this system; the search is relied on to return it as well,
    // which is why TryFinish has to skip itself.
    for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true)) apply(*s);
}

void ParticleSystem::PlaySelf() {
    // Playing again cancels a stop action that has not run yet.
    finishPending_ = false;
    if (state_ == State::Paused) {
        // Resuming keeps the clock, delay, cycle and emitting_ as they were, so a system paused
        // while dying out does not start emitting again.
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    // The clock restarts only from Stopped. When particles from an earlier run are still alive,
    // their death times are measured on it, so it must run on.
    if (state_ == State::Stopped) clock_ = 0.0;
    state_ = State::Playing;
    emitting_ = true;
    delayLeft_ = std::max(0.0f, main.startDelay);
    cycle_ = 0.0;
    freshCycle_ = true;
    carry_ = 0.0;
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& s) {
        if (s.state_ == State::Stopped) return;
        s.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.deaths_.clear();
        // Without clearing, living particles keep the system going until Simulate removes the last
        // one.
        s.BecomeStoppedIfDone();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.deaths_.clear();
        // A paused system stays paused even when empty; after Play, the next step with time in it
        // notices that it is done.
        if (s.state_ == State::Playing) s.BecomeStoppedIfDone();
    });
}

void ParticleSystem::BecomeStoppedIfDone() {
    if (emitting_ || !deaths_.empty()) return;
    bool wasRunning = state_ != State::Stopped;
    state_ = State::Stopped;
    // Only the change into Stopped arms the action, so a repeated call cannot trigger it twice.
    if (wasRunning) finishPending_ = main.stopAction != ParticleSystemStopAction::None;
}

// from and to are cycle times, while clockAtEnd is the clock reading at to; the two scales differ
// after a delay or a loop.
void ParticleSystem::Emit(double from, double to, double clockAtEnd) {
    if (!emission.enabled) return;
    double lifetime = main.startLifetime;
    auto spawn = [&](int n, double bornAt) {
        if (lifetime <= 0.0) return;  // dies as it is born
        // Particles over maxParticles are dropped, not postponed.
        for (int i = 0; i < n && static_cast<int>(deaths_.size()) < main.maxParticles; ++i) deaths_.push_back(bornAt + lifetime);
    };
    for (const ParticleBurst& b : emission.bursts) {
        // Only a cycle's first piece includes its start. With pieces 0 to 0.5 and 0.5 to 1, a
        // burst at 0.5 fires in the first and is skipped by the second, while one at 0 still
        // fires.
        bool started = freshCycle_ ? b.time >= from - kTimeEpsilon : b.time > from + kTimeEpsilon;
        if (started && b.time <= to + kTimeEpsilon) spawn(b.count, clockAtEnd - (to - b.time));
    }
    // Fractions carry over between steps: rate 10 with steps of 0.016 adds 0.16 each time, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    carry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
    double whole = std::floor(carry_ + kTimeEpsilon);
    carry_ = std::max(0.0, carry_ - whole);
    spawn(static_cast<int>(whole), clockAtEnd);
}

void ParticleSystem::Simulate(float dt) {
    if (state_ != State::Playing) return;
    double remaining = static_cast<double>(std::max(0.0f, dt)) * std::max(0.0f, main.simulationSpeed);
    if (remaining <= 0.0) return;

    clock_ += remaining;
    if (delayLeft_ > 0.0) {
        double used = std::min(delayLeft_, remaining);
        delayLeft_ -= used;
        remaining -= used;
    }
    double duration = std::max<double>(main.duration, kMinDuration);
    // A long step may end one cycle and begin the next; emit each piece on its own cycle time.
    while (emitting_ && remaining > kTimeEpsilon) {
        double piece = std::min(remaining, duration - cycle_);
        // The clock already stands at the end of the step, so the time still to be emitted is
        // taken off: clock 5.0, remaining 0.3 and piece 0.1 give 4.8.
        double clockAtEnd = clock_ - (remaining - piece);
        Emit(cycle_, cycle_ + piece, clockAtEnd);
        freshCycle_ = false;
        cycle_ += piece;
        remaining -= piece;
        if (cycle_ + kTimeEpsilon >= duration) {
            if (main.loop) {
                cycle_ = 0.0;
                freshCycle_ = true;
            } else {
                cycle_ = duration;
                emitting_ = false;
            }
        }
    }
    while (!deaths_.empty() && deaths_.front() <= clock_ + kTimeEpsilon) deaths_.pop_front();
    // Comes after expired entries are removed, so the system stops in the same step as its last
    // death.
    BecomeStoppedIfDone();
}

bool ParticleSystem::TryFinish() {
    if (!finishPending_ || state_ != State::Stopped) return false;
    for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true))
        // The effect is not over while a child runs; an inactive child is not stepped, so it cannot hold it.
        if (s != this && s->isActiveAndEnabled() && !s->isStopped()) return false;
    // Cleared before the action, so a receiver that calls Play and Stop can arm a new one without
    // it being wiped here.
    finishPending_ = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: engine::Destroy(gameObject()); break;
        case ParticleSystemStopAction::Callback:
            for (IParticleSystemStoppedReceiver* r : gameObject().GetComponents<IParticleSystemStoppedReceiver>()) {
                // Caught per receiver, so one that throws does not keep the rest from being told.
                try {
                    r->OnParticleSystemStopped();
                } catch (...) {
                    Debug::LogException(std::current_exception());
                }
            }
            break;
    }
    return true;
}

void ParticleSystem::OnEnable() {
    Runtime::Current().System<ParticleSystemUpdate>().Register(*this);
    if (main.playOnAwake) {
        // Forcing Stopped makes PlaySelf do a full restart instead of resuming a pause or
        // returning early.
        state_ = State::Stopped;
        deaths_.clear();
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* update = Runtime::Current().FindSystem<ParticleSystemUpdate>()) update->Unregister(*this);
}

}  // namespace engine
