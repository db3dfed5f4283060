/*
 * Start listens for the unit's own death; OnDeath then gathers colliders around the body and gives
 * a timed damage bonus to those whose object has a UnitParametersSetter. The record is read at the
 * moment of death. The callback's Ref skips a component that has already been destroyed.
 */
#include "battle/skills/Oath.h"

#include "battle/skills/SkillSupport.h"
#include "battle/units/IHealth.h"
#include "battle/units/SidedData.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/geometry/SKVPhysics.h"

void Oath::Start() {
    if (auto* health = GetComponent<BQInterfaces::IHealth>())
        health->AddOnDead([self = engine::Ref<Oath>(this)] {
            if (self) self->OnDeath();
        });
}

void Oath::OnDeath() {
    const Skills::Oath record = SkillSupport::Records().oath;
    // The layers the other side hits are this side's units.
    const int mask = SidedData::AttackMaskOf(SkillSupport::Opposite(SkillSupport::SideOf(gameObject())));
    for (engine::Collider* collider : SKVPhysics::OverlapSphere(transform().position(), record.radius, mask))
        if (auto* stats = collider->gameObject().GetComponent<UnitParametersSetter>())
            stats->AddDamage(static_cast<float>(record.additionalDamage), record.duration, Skills::SkillId::Oath);
    if (vfxTemplate) {
        // Without a pivot the effect appears at the unit's own position. It is not parented to the
        // unit.
        const engine::Vector3 at = vfxPivot ? vfxPivot->position() : transform().position();
        engine::Instantiate(vfxTemplate, at, engine::Quaternion::identity());
    }
}
