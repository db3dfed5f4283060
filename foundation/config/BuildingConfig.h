#pragma once
// One building type at one level: its name and limits from the table "Buildings" (row
// "b" + type name) and its level row from the table named like the type (row id = the level).
#include <string>

#include "foundation/enums/BuildingType.h"
#include "foundation/enums/EntityClass.h"
#include "foundation/enums/TitanPhase.h"

class Configs;

class BuildingConfig {
public:
    static constexpr const char* TableName = "Buildings";

    BuildingConfig() = default;
    // HP, COST and the type's own columns come from the requested level's row (none at -1, under
    // construction, so they read 0); TIME, EXP and the requirements from clamped rows.
    BuildingConfig(const Configs& configs, BuildingType type, int level);

    std::string name;
    int health = 0;
    int level = 0;
    int maxLevel = 0;
    int townhallLevel = 0;            // town-hall level the building needs at this level
    int upgradeCost = 0;              // Boards; level 0's is the purchase price
    int upgradeTime = 0;              // seconds to reach the next level
    int currentLevelUpgradeTime = 0;  // seconds it took to reach this level
    int exp = 0;                      // XP paid when the next level is reached
    int playerLevel = 0;              // player level index the building needs at this level
    BuildingType buildingType{};
    EntityClass entityClass{};
    TitanPhase titanPhase = TitanPhase::Thin;
    int production = 0;  // per hour: Treasury and Workshop
    int capacity = 0;    // TownHall, Treasury and Workshop
    int army = 0;
    int ships = 0;  // Shipyard

    // Health / 1000 in whole numbers.
    int GetPower() const { return health / 1000; }
};
