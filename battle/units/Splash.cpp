/*
 * Works in two passes, first collecting the distinct health parts in the sphere and then damaging
 * them, so no hit lands while the list is still being built.
 */
#include "battle/units/Splash.h"

#include <algorithm>
#include <vector>

#include "battle/units/IHealth.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "foundation/geometry/SKVPhysics.h"

namespace Combat {

void Splash(const engine::Vector3& center, float radius, int layerMask, const GameCore::AttackData& hit) {
    std::vector<BQInterfaces::Handle<BQInterfaces::IHealth>> victims;
    for (engine::Collider* collider : SKVPhysics::OverlapSphere(center, radius, layerMask)) {
        auto* health = collider->gameObject().GetComponent<BQInterfaces::IHealth>();
        if (!health) continue;
        // The cast to const void* yields the address of the whole object, so one victim found
        // through two colliders gives the same key twice.
        const void* key = dynamic_cast<const void*>(health);
        if (std::none_of(victims.begin(), victims.end(), [key](const auto& v) { return v.Names(key); }))
            victims.emplace_back(health);
    }
    // Handles, since one hit may end another victim's object.
    for (const auto& victim : victims)
        if (BQInterfaces::IHealth* health = victim.Get()) health->Damage(hit);
}

}  // namespace Combat
