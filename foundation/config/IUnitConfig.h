#pragma once
// The statistics of a unit or a titan at a level index (0-based), so that squads, power and the
// interface treat a titan like any unit.
#include <optional>
#include <string>

#include "foundation/config/Skills.h"
#include "foundation/enums/AttackRangeType.h"
#include "foundation/enums/EntityClass.h"
#include "foundation/enums/Rarity.h"
#include "foundation/enums/UnitElement.h"

namespace BQInterfaces {

class IUnitConfig {
public:
    virtual ~IUnitConfig() = default;
    virtual std::string GetName() const = 0;
    virtual float GetPower(int level) const = 0;
    virtual float GetDPS(int level) const = 0;
    virtual int GetCount(int level) const = 0;
    virtual float GetHealth(int level) const = 0;
    virtual float GetAttack(int level) const = 0;
    virtual float GetASPD(int level) const = 0;
    virtual float GetMovementSpeed(int level) const = 0;
    virtual float GetAttackArea(int level) const = 0;
    virtual float GetAttackDistance(int level) const = 0;
    virtual float GetProjectileSpeed(int level) const = 0;
    virtual std::optional<EntityClass> GetTarget1() const = 0;
    virtual std::optional<EntityClass> GetTarget2() const = 0;
    virtual EntityClass GetEntityClass() const = 0;
    virtual AttackRangeType GetAttackRangeType() const = 0;
    virtual Skills::SkillId GetSkillId() const = 0;
    virtual UnitElement GetDamageType() const = 0;
    virtual UnitElement GetArmorType() const = 0;
    virtual Rarity GetRarity() const = 0;
};

}  // namespace BQInterfaces
