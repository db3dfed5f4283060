#pragma once
// Steps every enabled ParticleSystem in FramePhase::Animation, in enable order, by scaled time
// (real time for useUnscaledTime), then runs the stop actions of the systems that finished.
#include "engine/animation/RegisteredList.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class ParticleSystem;

class ParticleSystemUpdate : public EngineSystem {
public:
    void Register(ParticleSystem& system) { systems_.Add(system); }
    void Unregister(ParticleSystem& system) { systems_.Remove(system); }
    void OnPhase(FramePhase phase, Runtime& runtime) override;
    std::size_t Count() const { return systems_.Count(); }

private:
    RegisteredList<ParticleSystem> systems_;
};

}  // namespace engine
