#pragma once
// Area attackers: a splash around the current target hits every damageable object of the
// other side within the unit's attack area. The crusher fells walls in one blow, scales its hit
// on other buildings by the Crush skill, and splashes around the units it hits.
#include "battle/units/Attacker.h"

namespace Kelmora {

class AreaAttacker : public Attacker {
public:
    void Start() override;
    // Ignores both arguments: the splash centres on the current target and deals the unit's
    // current attack record.
    void Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) override;

    float Radius() const;
    int AttackMask() const;

protected:
    Side _side = Side::Friend;
};

class CrusherAttacker : public AreaAttacker {
public:
    // Fells a wall of any level in one blow.
    static constexpr int WallCrushDamage = 1073741823;

    void Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) override;
};

}  // namespace Kelmora
