#pragma once
// An attacker that hits with projectiles and reports each arrival.
#include "battle/units/IAttack.h"

namespace BQInterfaces {

class IRangeAttacker : public virtual IAttack {
public:
    // The target the projectile was fired at; it may read absent by then.
    virtual engine::EventToken AddOnHitTarget(std::function<void(Handle<IHealth>)> handler) = 0;
    virtual void RemoveOnHitTarget(engine::EventToken token) = 0;
};

}  // namespace BQInterfaces
