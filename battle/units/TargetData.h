#pragma once
// A unit's current target and the parts of it the brain reads every frame, looked up once.
// Built from none, every part is empty.
#include "battle/units/IHealth.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

class TargetData {
public:
    TargetData() = default;
    explicit TargetData(engine::GameObject* target);

    engine::Ref<engine::GameObject> sceneObject;
    BQInterfaces::Handle<BQInterfaces::IHealth> health;
    engine::Ref<engine::Collider> collider;
    bool building = false;

    // The target's transform while its object exists.
    engine::Transform* transform() const;
};
