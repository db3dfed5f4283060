/*
 * Looks up the target's health, collider and building flag once, in the constructor; a null target
 * leaves the defaults.
 */
#include "battle/units/TargetData.h"

#include "battle/units/BattleBuilding.h"

TargetData::TargetData(engine::GameObject* target) {
    if (!target) return;
    sceneObject = target;
    health = target->GetComponent<BQInterfaces::IHealth>();
    collider = target->GetComponent<engine::Collider>();
    building = target->GetComponent<BattleBuilding>() != nullptr;
}

engine::Transform* TargetData::transform() const {
    // The object may be gone by now, hence the check before use.
    engine::GameObject* object = sceneObject.Get();
    return object ? &object->transform() : nullptr;
}
