/*
 * Waits for the unit's first target change, then adds a timed speed bonus and plays particles for
 * the same duration. The subscription made in Start is dropped as soon as it has served.
 */
#include "battle/skills/Take.h"

#include "battle/skills/SkillSupport.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/scene/GameObject.h"

void Take::Start() {
    unit = GetComponent<BQInterfaces::IUnit>();
    if (unit)
        token_ = unit->AddOnTargetChanged([self = engine::Ref<Take>(this)](engine::GameObject*) {
            if (self) self->OnFirstTarget();
        });
}

void Take::OnFirstTarget() {
    // The flag, set before anything else, keeps the dash to one even if OnFirstTarget is called
    // directly again.
    if (used_) return;
    used_ = true;
    if (unit) unit->RemoveOnTargetChanged(token_);
    const Skills::Take record = SkillSupport::Records().take;
    if (auto* stats = GetComponent<UnitParametersSetter>())
        stats->AddSpeed(record.additionalSpeed, record.duration, Skills::SkillId::Take);
    if (particles) {
        particles->Play(true);
        StartRoutine(StopParticlesAfter(record.duration));
    }
}

engine::Routine Take::StopParticlesAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // Ends emission only; particles already in the air live out their time.
    if (particles) particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}
