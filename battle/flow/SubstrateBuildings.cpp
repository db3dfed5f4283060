/*
 * When the building dies, its plate is detached to the scene root, so destroying the building does
 * not take it along.
 */
#include "battle/flow/SubstrateBuildings.h"

#include "engine/scene/Transform.h"

void SubstrateBuildings::Start() {
    health = GetComponent<BQInterfaces::IHealth>();
    if (health)
        health->AddOnDead([self = engine::Ref<SubstrateBuildings>(this)] {
            if (self) self->OnDeath();
        });
}

void SubstrateBuildings::OnDeath() {
    if (substrate) substrate->transform().SetParent(nullptr, true);
}
