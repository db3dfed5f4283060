#pragma once
// Components on a particle system's object implement this to hear, with stop action Callback,
// that the system has stopped emitting and its last particle has died.
namespace engine {

class IParticleSystemStoppedReceiver {
public:
    virtual ~IParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

}  // namespace engine
