#pragma once
// One chest type at one player level index: a row of the table "Chests", read by position.
#include <string>

#include "foundation/enums/ChestType.h"

struct ChestConfig {
    static constexpr const char* TableName = "Chests";

    Enums::ChestType chestType{};
    std::string name;         // column 11
    int level = 0;            // column 1
    int count = 0;            // column 2: card draws
    float rareChanse = 0;     // column 3: upper bound of the Rare draw
    float epicChance = 0;     // column 4
    float legendaryChance = 0;  // column 5
    int price = 0;            // column 6
    int unitTypeCount = 0;    // column 7: most distinct unit types in one chest
};
