/*
 * Loads one row of unit statistics and scales it by level. The constructor reads base values and
 * their growth rates; each scaled getter passes one such pair to GetLevelParameter, and DPS and
 * power build on those getters, so a change to a rate carries through to both. Squad size is the
 * exception: it grows by a fixed step and is capped.
 */
#include "foundation/config/UnitConfig.h"

#include <cmath>
#include <string>

#include "foundation/config/Configs.h"

UnitConfig::UnitConfig(const Configs& c, UnitType type) : unitType(type) {
    const std::string row = "u" + std::string(EnumName(type));
    const auto i = [&](const char* column) { return c.GetConfigParameterInt(TableName, row, column); };
    const auto f = [&](const char* column) { return c.GetConfigParameterFloat(TableName, row, column); };

    maxLevel = i("MaxLevel");
    // Stored only; the formulas take their level as an argument.
    level = i("LVL");
    rarity = c.GetConfigParameterEnum<Rarity>(TableName, row, "Rarity");
    name = c.GetConfigParameter(TableName, row, "NameEng");
    damageType = c.GetConfigParameterEnum<UnitElement>(TableName, row, "DamageType");
    armorType = c.GetConfigParameterEnum<UnitElement>(TableName, row, "Type");
    entityClass = c.GetConfigParameterEnum<EntityClass>(TableName, row, "Class");
    // Targets are read as nullable, so a unit can have none, whereas the other enum fields always
    // hold some value.
    target1 = c.GetConfigParameterEnumNullable<EntityClass>(TableName, row, "Target 1");
    target2 = c.GetConfigParameterEnumNullable<EntityClass>(TableName, row, "Target 2");
    skill = c.GetConfigParameterEnum<Skills::SkillId>(TableName, row, "Skill 1");
    affilation = c.GetConfigParameterEnum<Affilation>(TableName, row, "Affiliation");
    attackRangeType = c.GetConfigParameterEnum<AttackRangeType>(TableName, row, "AttackType");
    health = i("BaseHealth");
    speed = f("BaseMovementSpeed");
    attack = i("BaseAttack");
    baseCount = i("BaseNumberInSquad");
    baseASPD = f("BaseASPD");
    baseAttackArea = f("BaseAttackArea");
    attackRadius = f("BaseAttackRadius");
    projectileSpeed = f("BaseProjectileSpeed");
    // Growth rates are fractions per level: 0.1 adds 10 percent, and a missing cell reads as 0,
    // which keeps the base value at every level.
    powerUpHealth = f("PowerUpHealth");
    powerUpMovementSpeed = f("PowerUpMovementSpeed");
    powerUpAttack = f("PowerUpAttack");
    powerUpASPD = f("PowerUpASPD");
    powerUpAttackRadius = f("PowerUpAttackRadius");
    powerUpAttackArea = f("PowerUpAttackArea");
    powerUpProjectileSpeed = f("PowerUpProjectileSpeed");
    powerUpNumberInSquad = i("PowerUpNumberInSquad");
    rareBonus = i("RareBonus");
    maxNumberInSquad = i("MaxNumberInSquad");
}

// Level 0 returns the base unchanged. Base 100 with powerUp 0.1 gives 100 x 1.1 x 1.1 = 121 at
// level 2.
float UnitConfig::GetLevelParameter(float base, float powerUp, int level) {
    return base * std::pow(1.0f + powerUp, static_cast<float>(level));
}

float UnitConfig::GetHealth(int l) const { return GetLevelParameter(static_cast<float>(health), powerUpHealth, l); }
float UnitConfig::GetAttack(int l) const { return GetLevelParameter(static_cast<float>(attack), powerUpAttack, l); }
// The value is a period, so a negative rate speeds attacks up: 2 seconds at -0.1 becomes 1.8 at
// level 1.
float UnitConfig::GetASPD(int l) const { return GetLevelParameter(baseASPD, powerUpASPD, l); }
float UnitConfig::GetMovementSpeed(int l) const { return GetLevelParameter(speed, powerUpMovementSpeed, l); }
float UnitConfig::GetAttackArea(int l) const { return GetLevelParameter(baseAttackArea, powerUpAttackArea, l); }
float UnitConfig::GetAttackDistance(int l) const { return GetLevelParameter(attackRadius, powerUpAttackRadius, l); }
float UnitConfig::GetProjectileSpeed(int l) const {
    return GetLevelParameter(projectileSpeed, powerUpProjectileSpeed, l);
}

// Attack and period are both scaled to the level before dividing: 60 damage every 1.5 seconds
// gives 40.
float UnitConfig::GetDPS(int l) const {
    const float period = GetASPD(l);
    // A unit without an attack period deals no damage per second rather than infinite.
    return period == 0.0f ? 0.0f : GetAttack(l) / period;
}

int UnitConfig::GetCount(int l) const {
    // Computed in 64 bits so that a large level times the step cannot overflow before the limits
    // apply.
    const long long count = static_cast<long long>(baseCount) + static_cast<long long>(l) * powerUpNumberInSquad;
    if (count < 0) return 0;
    // With base 3, step 2 and maximum 10, level 2 gives 7, while level 5 gives 13 and is cut to
    // 10. A maximum of 0 leaves no units, and GetPower is then 0 too.
    return count > maxNumberInSquad ? maxNumberInSquad : static_cast<int>(count);
}

// Health 950, DPS 50 and 7 units give 1000 x 7 / 100 = 70.
float UnitConfig::GetPower(int l) const {
    return (GetHealth(l) + GetDPS(l)) * static_cast<float>(GetCount(l)) / 100.0f;
}
