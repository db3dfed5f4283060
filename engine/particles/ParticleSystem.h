#pragma once
// A particle effect's timeline: play, stop, pause, emission and particle lifetimes. Headless it
// keeps time and a deterministic particle count (rate and bursts, every particle living
// startLifetime); a front end may draw the live particles. Stepped by ParticleSystemUpdate.
#include <deque>

#include "engine/particles/ParticleSystemModules.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;

    // withChildren: this system and every system below it, inactive ones included.
    // Play starts a stopped system from time 0 (after its start delay), resumes a paused one and
    // restarts emission of one that is stopping.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the current emission cycle.
    float time() const { return static_cast<float>(cycle_); }
    int particleCount() const { return static_cast<int>(deaths_.size()); }

    // Advances by dt seconds (times simulationSpeed); the system calls it with the frame's time.
    void Simulate(float dt);
    // Runs the stop action once this system and every system below it have stopped. Returns
    // whether it ran; the update calls it after every system has stepped.
    bool TryFinish();

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSystems(bool withChildren, F&& apply);
    void PlaySelf();
    void Emit(double from, double to, double clockAtEnd);
    void BecomeStoppedIfDone();

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool finishPending_ = false;  // stopped, the stop action not run yet
    double clock_ = 0.0;          // simulated seconds since Play
    double delayLeft_ = 0.0;
    double cycle_ = 0.0;
    bool freshCycle_ = true;      // the cycle's start point still emits (bursts at 0)
    double carry_ = 0.0;          // fraction of a particle owed by the rate
    std::deque<double> deaths_;   // death times of live particles, in clock_ seconds, ascending
};

}  // namespace engine
