#pragma once
// Keeps a building's ground plate in the scene after the building is destroyed.
#include "battle/units/IHealth.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class SubstrateBuildings : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> substrate;

    void Start() override;

private:
    void OnDeath();

    BQInterfaces::Handle<BQInterfaces::IHealth> health;
};
