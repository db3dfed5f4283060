/*
 * Fills one titan record from the table that shares its type's name, then derives damage per
 * second and power from it. The constructor does the table reading, and both formulas work on the
 * stored fields alone.
 */
#include "foundation/config/TitanConfig.h"

#include <fmt/format.h>

#include "foundation/config/Configs.h"

// Level indexes count from 0 but row ids from 1, so level 0 reads the row ending in "_1".
std::string TitanConfig::RowId(UnitType type, int level) {
    return fmt::format("t{0}_{1}", EnumName(type), level + 1);
}

TitanConfig::TitanConfig(const Configs& c, UnitType titanType, int titanLevel) : type(titanType), level(titanLevel) {
    const std::string table(EnumName(type));
    const std::string row = RowId(type, level);
    const auto i = [&](const char* column) { return c.GetConfigParameterInt(table, row, column); };
    const auto f = [&](const char* column) { return c.GetConfigParameterFloat(table, row, column); };

    name = c.GetConfigParameter(table, row, "NameEng");
    power = i("BasePower");
    stamina = f("BaseStamina");
    health = i("HP");
    attack = i("BaseAttack");
    movementSpeed = i("BaseMovementSpeed");
    attackRadius = i("BaseAttackRadius");
    // Same column as movementSpeed; this copy is the one GetMovementSpeed answers.
    speed = i("BaseMovementSpeed");
    aspd = f("BaseASPD");
    hourForFullRegen = i("HourForFullRegen");
    minStaminaForBattle = i("MinStaminaForBattle");
    projectileSpeed = f("BaseProjectileSpeed");
    target1 = c.GetConfigParameterEnum<EntityClass>(table, row, "Target 1");
    target2 = c.GetConfigParameterEnum<EntityClass>(table, row, "Target 2");
    attackRangeType = c.GetConfigParameterEnum<AttackRangeType>(table, row, "AttackType");
    attackArea = f("BaseAttackArea");
}

// aspd is a period, so attack 50 at aspd 2 gives 25.
float TitanConfig::GetDPS(int) const {
    return aspd == 0.0f ? 0.0f : static_cast<float>(attack) / aspd;
}

// Attack 50, aspd 2 and health 975 give 1000 / 100 + 100 = 110 in phase 0 and 210 in phase 1.
float TitanConfig::GetPower(int phase) const {
    return (GetDPS(0) + static_cast<float>(health)) / 100.0f + (static_cast<float>(phase) * 100.0f + 100.0f);
}
