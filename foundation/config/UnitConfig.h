#pragma once
// One non-titan unit type's statistics from the table "UnitParameters" (row "u" + type name),
// and the formulas that scale them with the squad's level index.
#include <optional>
#include <string>

#include "foundation/config/IUnitConfig.h"
#include "foundation/enums/Affilation.h"
#include "foundation/enums/UnitType.h"

class Configs;

class UnitConfig final : public BQInterfaces::IUnitConfig {
public:
    static constexpr const char* TableName = "UnitParameters";

    // Reads the unit's row; a missing row or cell leaves that field 0, empty or none.
    UnitConfig(const Configs& configs, UnitType type);

    UnitType unitType;
    int maxLevel = 0;
    int level = 0;
    Rarity rarity{};
    std::string name;
    UnitElement damageType{};
    UnitElement armorType{};
    EntityClass entityClass{};
    std::optional<EntityClass> target1;
    std::optional<EntityClass> target2;
    Skills::SkillId skill{};
    Affilation affilation{};
    AttackRangeType attackRangeType{};
    int health = 0;
    float speed = 0;
    int attack = 0;
    int baseCount = 0;
    float baseASPD = 0;
    float baseAttackArea = 0;
    float attackRadius = 0;
    float projectileSpeed = 0;
    int rareBonus = 0;  // carried; no formula uses it
    int maxNumberInSquad = 0;

    std::string GetName() const override { return name; }
    // (health + DPS) x units / 100.
    float GetPower(int level) const override;
    // Attack per second; 0 when the attack period is 0.
    float GetDPS(int level) const override;
    // baseCount + level x step, clamped to 0 .. maxNumberInSquad.
    int GetCount(int level) const override;
    float GetHealth(int level) const override;
    float GetAttack(int level) const override;
    // Seconds per attack.
    float GetASPD(int level) const override;
    float GetMovementSpeed(int level) const override;
    float GetAttackArea(int level) const override;
    float GetAttackDistance(int level) const override;
    float GetProjectileSpeed(int level) const override;
    std::optional<EntityClass> GetTarget1() const override { return target1; }
    std::optional<EntityClass> GetTarget2() const override { return target2; }
    EntityClass GetEntityClass() const override { return entityClass; }
    AttackRangeType GetAttackRangeType() const override { return attackRangeType; }
    Skills::SkillId GetSkillId() const override { return skill; }
    UnitElement GetDamageType() const override { return damageType; }
    UnitElement GetArmorType() const override { return armorType; }
    Rarity GetRarity() const override { return rarity; }

    // base x (1 + powerUp)^level, compounded per level.
    static float GetLevelParameter(float base, float powerUp, int level);

private:
    float powerUpHealth = 0;
    float powerUpMovementSpeed = 0;
    float powerUpAttack = 0;
    float powerUpASPD = 0;
    float powerUpAttackRadius = 0;
    float powerUpAttackArea = 0;
    float powerUpProjectileSpeed = 0;
    int powerUpNumberInSquad = 0;
};
