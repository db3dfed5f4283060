/*
 * Turns animation events into particle effects at places linked on the unit. Events go through the
 * table to a handler; both step handlers pass the speed check in Step, while the heavy blow goes
 * straight to Create.
 */
#include "battle/skills/StepVfxSpawner.h"

#include "battle/units/UnitAnimator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {
// The keys are matched against the events' names, so renaming one here means renaming it in the
// animations too.
const engine::AnimationEventTable<StepVfxSpawner> events{
    {"LeftStep", &StepVfxSpawner::LeftStep},
    {"RightStep", &StepVfxSpawner::RightStep},
    {"HugeAttack", &StepVfxSpawner::HugeAttack},
};
}  // namespace

void StepVfxSpawner::Awake() { _unitAnimator = GetComponent<UnitAnimator>(); }

bool StepVfxSpawner::OnAnimationEvent(const engine::AnimationEvent& event) { return events.Dispatch(*this, event); }

bool StepVfxSpawner::CanCreateStepVFX() const {
    // Without a UnitAnimator there is no speed to judge by, so no step raises dust.
    return _unitAnimator && CanCreateStepVFX(_unitAnimator->NormalizedSpeed());
}

void StepVfxSpawner::LeftStep() { Step(_leftLegVfx); }
void StepVfxSpawner::RightStep() { Step(_rightLegVfx); }

void StepVfxSpawner::Step(const engine::Ref<engine::Transform>& leg) {
    if (CanCreateStepVFX()) Create(_legVfx, leg.Get());
}

void StepVfxSpawner::HugeAttack() { Create(_attackVfx, _attackVfxPlace.Get()); }

void StepVfxSpawner::Create(const engine::Template& effect, const engine::Transform* place) {
    if (!effect || !place) return;
    // Given no parent, so the effect stays where the foot came down while the unit walks on.
    engine::GameObject& copy = engine::Instantiate(effect, place->position(), engine::Quaternion::identity());
    // Plain copies, not pooled: each goes once its particles have ended.
    if (auto* particles = copy.GetComponent<engine::ParticleSystem>())
        particles->main.stopAction = engine::ParticleSystemStopAction::Destroy;
}
