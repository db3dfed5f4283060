/*
 * Fills one building record from two tables: a row about the type as a whole, then rows of the
 * type's own table picked by level. MaxLevel has to be read before the level rows, since it bounds
 * the clamped row numbers.
 */
#include "foundation/config/BuildingConfig.h"

#include <algorithm>
#include <string>

#include "foundation/config/Configs.h"

BuildingConfig::BuildingConfig(const Configs& c, BuildingType type, int requestedLevel)
    : level(requestedLevel), buildingType(type) {
    const std::string table(EnumName(type));
    const std::string typeRow = "b" + table;
    name = c.GetConfigParameter(TableName, typeRow, "NameEng");
    maxLevel = c.GetConfigParameterInt(TableName, typeRow, "MaxLevel");
    entityClass = c.GetConfigParameterEnum<EntityClass>(TableName, typeRow, "Type");

    // std::clamp needs low <= high; a MaxLevel below 0 is a data error, read as 0.
    const int top = std::max(maxLevel, 0);
    const std::string row = std::to_string(level);
    const std::string clamped = std::to_string(std::clamp(level, 0, top));
    // With a MaxLevel of 5, level 3 reads HP from row 3 and TIME from row 4. At level 5 the next
    // row stays 5, and at -1 both clamped rows are 0.
    const std::string next = std::to_string(std::clamp(level + 1, 0, top));

    health = c.GetConfigParameterInt(table, row, "HP");
    upgradeCost = c.GetConfigParameterInt(table, row, "COST");
    townhallLevel = c.GetConfigParameterInt(table, clamped, "HQ_LVL");
    upgradeTime = c.GetConfigParameterInt(table, next, "TIME");
    currentLevelUpgradeTime = c.GetConfigParameterInt(table, clamped, "TIME");
    exp = c.GetConfigParameterInt(table, next, "EXP");
    playerLevel = c.GetConfigParameterInt(table, clamped, "PLAYER_LVL");

    // Types not listed here keep the zero defaults of capacity, production and ships.
    switch (type) {
        case BuildingType::TownHall:
            capacity = c.GetConfigParameterInt(table, row, "CAPACITY");
            break;
        case BuildingType::Treasury:
        case BuildingType::Workshop:
            capacity = c.GetConfigParameterInt(table, row, "CAPACITY");
            production = c.GetConfigParameterInt(table, row, "PRODUCT");
            break;
        case BuildingType::Shipyard:
            ships = c.GetConfigParameterInt(table, row, "SHIPS");
            break;
        default:
            break;
    }
}
