#pragma once
// The unit dashes at its first target: a burst of speed for a while, once in its life.
#include "battle/units/BQInterfaces.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

class Take : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::ParticleSystem> particles;

    void Start() override;
    void OnFirstTarget();
    bool Used() const { return used_; }

private:
    engine::Routine StopParticlesAfter(float seconds);

    BQInterfaces::Handle<BQInterfaces::IUnit> unit;
    engine::EventToken token_ = 0;
    bool used_ = false;
};
