#pragma once
// The settings of a particle system, grouped the way an effect editor shows them.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleSystemMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    float startLifetime = 5.0f;
    float startDelay = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays from the start at every activation
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    int maxParticles = 1000;
    // For a front end that draws the particles as sprites.
    float startSize = 1.0f;
    Color startColor = Color(1, 1, 1, 1);
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles a second
    std::vector<ParticleBurst> bursts;
};

}  // namespace engine
