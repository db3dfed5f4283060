#pragma once
// One titan type at one level, from the table named like the type (row "t{type}_{level + 1}").
// Offers the unit-record operations, so a titan joins squads, power and panels like a unit.
#include <string>

#include "foundation/config/IUnitConfig.h"
#include "foundation/enums/UnitType.h"

class Configs;

class TitanConfig final : public BQInterfaces::IUnitConfig {
public:
    // All zero: what a type that is not a titan gets.
    TitanConfig() = default;
    // Reads the row; a missing row or cell reads as 0.
    TitanConfig(const Configs& configs, UnitType type, int level);

    static std::string RowId(UnitType type, int level);

    UnitType type{};
    int level = 0;
    std::string name;
    int power = 0;
    float stamina = 0;  // the maximum stamina
    int health = 0;
    int attack = 0;
    int movementSpeed = 0;
    int attackRadius = 0;
    int speed = 0;
    // Seconds per attack. Kept as a float so that a period such as 0.8 is not cut to 0.
    float aspd = 0;
    int hourForFullRegen = 0;
    int minStaminaForBattle = 0;
    float projectileSpeed = 0;
    EntityClass target1{};
    EntityClass target2{};
    EntityClass kind = EntityClass::Warrior;
    AttackRangeType attackRangeType{};
    Skills::SkillId skill = Skills::SkillId::Hook;
    float attackArea = 0;

    // Every level argument is ignored: the record already is one level. GetPower takes the
    // titan phase (Thin 0, Big 1) instead.
    std::string GetName() const override { return name; }
    float GetPower(int phase) const override;
    float GetDPS(int level) const override;
    int GetCount(int) const override { return 1; }
    float GetHealth(int) const override { return static_cast<float>(health); }
    float GetAttack(int) const override { return static_cast<float>(attack); }
    float GetASPD(int) const override { return aspd; }
    float GetMovementSpeed(int) const override { return static_cast<float>(speed); }
    float GetAttackArea(int) const override { return attackArea; }
    float GetAttackDistance(int) const override { return static_cast<float>(attackRadius); }
    float GetProjectileSpeed(int) const override { return projectileSpeed; }
    std::optional<EntityClass> GetTarget1() const override { return target1; }
    std::optional<EntityClass> GetTarget2() const override { return target2; }
    EntityClass GetEntityClass() const override { return EntityClass::Siege; }
    AttackRangeType GetAttackRangeType() const override { return attackRangeType; }
    Skills::SkillId GetSkillId() const override { return Skills::SkillId::Crush; }
    UnitElement GetDamageType() const override { return UnitElement::Fire; }
    UnitElement GetArmorType() const override { return UnitElement::Fire; }
    Rarity GetRarity() const override { return Rarity::Legendary; }
};
