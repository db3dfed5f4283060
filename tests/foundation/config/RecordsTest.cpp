/*
 * Checks the typed records that Configs builds for units, titans, buildings and chests, the
 * formulas those records offer, and the fixed lookups and name conversions of the enumerations.
 * The Records tests read one set of tables, built by Fixture into a new registry for each test, so
 * records kept by one test cannot reach another. Rows in those tables are shaped for particular
 * cases, so changing a cell means working out again the numbers expected further down.
 */
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/config/WeaponTypes.h"
#include "foundation/enums/GameType.h"
#include "foundation/enums/ParameterType.h"
#include "foundation/enums/PropType.h"
#include "foundation/config/ResourceTypeExtensions.h"
#include "tests/foundation/config/ConfigTestSupport.h"

namespace {

using config_test::ErrorLog;
using config_test::Make;

// Pirate fills the text columns and has a growing squad; Sailor has no growth at all. Militia
// leaves its squad maximum empty, Raider has an attack period of 0 with 10% growth, and Skeleton
// loses one member per level. There is no column for the maximum level, which lets a test read an
// absent one.
const char* kUnits =
    "Id,LVL,NameEng,DamageType,Type,Class,Target 1,Target 2,Skill 1,Affiliation,AttackType,Rarity,"
    "BaseHealth,BaseAttack,BaseASPD,BaseNumberInSquad,PowerUpNumberInSquad,MaxNumberInSquad,"
    "PowerUpHealth,PowerUpAttack,PowerUpASPD\n"
    "uPirate,2,Pirate,water,Fire,Thief,warehouse,,crush,Sea,Range,Epic,100,10,2,3,1,9,0,0,0\n"
    "uSailor,0,Sailor,,,,,Nowhere,,,,,100,10,2,4,0,4,0,0,0\n"
    "uMilitia,0,Militia,,,,,,,,,,100,10,2,3,0,,0,0,0\n"
    "uRaider,0,Raider,,,,,,,,,,100,10,0,1,0,1,0.1,0.1,0.1\n"
    "uSkeleton,0,Skeleton,,,,,,,,,,100,10,2,3,-1,9,0,0,0";

// The number in the id is one above the level index: index 0 reads tFireTitan_1 and index 2 reads
// tFireTitan_3. The row for index 1 is left out on purpose to test a gap. MianBuildings must be
// spelled this way, as it has to match the enumerator's name.
const char* kTitan =
    "Id,NameEng,BasePower,BaseStamina,HP,BaseAttack,BaseMovementSpeed,BaseAttackRadius,BaseASPD,"
    "HourForFullRegen,MinStaminaForBattle,BaseProjectileSpeed,Target 1,Target 2,AttackType,BaseAttackArea\n"
    "tFireTitan_1,Titan,100,100,6000,150,3,4.7,0.8,4,20,0,MianBuildings,,Melee,3\n"
    "tFireTitan_3,Titan III,300,120,9000,200,3,4,1.5,4,20,0,Warrior,Dock,Range,3";

const char* kBuildings =
    "Id,NameEng,MaxLevel,Type,TownhallLevel\n"
    "bWall,Wall,2,WallGroup,0\n"
    "bTreasury,Treasury,1,Warehouse,0\n"
    "bShipyard,Shipyard,1,Dock,0";

// The rows hold different times, costs and experience, so an expected value tells which row it was
// read from. CAPACITY is filled in to show that a wall ignores it.
const char* kWall =
    "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY\n"
    "0,1999,20,5,1,0,1,77\n"
    "1,2500,60,30,2,2,2,77\n"
    "2,3000,150,120,4,4,4,77";

// Treasury and Shipyard get identical tables, so a difference between their records comes from the
// kind of building and not from the data.
Configs Fixture() {
    return Make({{"UnitParameters", kUnits},
                 {"FireTitan", kTitan},
                 {"Buildings", kBuildings},
                 {"Wall", kWall},
                 {"Treasury", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT,SHIPS\n0,1,2,3,4,5,6,700,600,9"},
                 {"Shipyard", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT,SHIPS\n0,1,2,3,4,5,6,700,600,9"}});
}

class Records : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the log must stay above the registry to
    // be listening while the tables load.
    ErrorLog log;
    Configs configs = Fixture();
};

// Enumeration cells match in any letter case: "water", "warehouse" and "crush" are all found. An
// empty target and the unknown "Nowhere" both read as none.
TEST_F(Records, UnitFieldsComeFromTheirColumns) {
    const auto pirate = configs.GetUnit(UnitType::Pirate);
    EXPECT_EQ(pirate->level, 2);
    EXPECT_EQ(pirate->name, "Pirate");
    EXPECT_EQ(pirate->damageType, UnitElement::Water);
    EXPECT_EQ(pirate->armorType, UnitElement::Fire);
    EXPECT_EQ(pirate->entityClass, EntityClass::Thief);
    EXPECT_EQ(pirate->target1, EntityClass::Warehouse);
    EXPECT_EQ(pirate->target2, std::nullopt);
    EXPECT_EQ(pirate->skill, Skills::SkillId::Crush);
    EXPECT_EQ(pirate->affilation, Affilation::Sea);
    EXPECT_EQ(pirate->attackRangeType, AttackRangeType::Range);
    EXPECT_EQ(pirate->rarity, Rarity::Epic);
    EXPECT_EQ(configs.GetUnit(UnitType::Sailor)->target2, std::nullopt) << "an unknown class reads as none";
    // Missing columns and rows read as zero.
    EXPECT_EQ(pirate->maxLevel, 0);
    // Centurion has no row in the table, yet the lookup still returns a record to read from, with
    // zeros in it.
    EXPECT_EQ(configs.GetUnit(UnitType::Centurion)->health, 0);
    EXPECT_EQ(configs.GetUnit(UnitType::Pirate), pirate) << "records are kept";
}

// The count is the base plus the growth times the level, held between 0 and the maximum. Pirate
// starts at 3 and gains 1 per level, so level 6 reaches 9 and level 7 would be 10 but stays at 9.
// Skeleton at level 5 would be 3 - 5 = -2 and gives 0.
TEST_F(Records, SquadSizeGrowsPerLevelAndIsClamped) {
    const auto pirate = configs.GetUnit(UnitType::Pirate);
    const int expected[] = {3, 4, 5, 6, 7, 8, 9, 9, 9, 9};
    for (int level = 0; level < 10; ++level) EXPECT_EQ(pirate->GetCount(level), expected[level]) << level;
    EXPECT_EQ(configs.GetUnit(UnitType::Skeleton)->GetCount(5), 0) << "never below zero";

    // The empty maximum reads as 0 and caps the squad at nobody, although the base is 3. Power is
    // multiplied by the count, so it falls to 0 too.
    const auto militia = configs.GetUnit(UnitType::Militia);
    EXPECT_EQ(militia->GetCount(0), 0) << "no MaxNumberInSquad";
    EXPECT_FLOAT_EQ(militia->GetPower(0), 0.0f);
}

TEST_F(Records, PowerAndLevelFormulas) {
    const auto sailor = configs.GetUnit(UnitType::Sailor);
    EXPECT_FLOAT_EQ(sailor->GetPower(0), 4.2f);  // (100 + 10 / 2) x 4 / 100
    for (int level : {0, 3, 9}) {
        EXPECT_FLOAT_EQ(sailor->GetHealth(level), 100.0f) << "no power-up, no growth";
        EXPECT_FLOAT_EQ(sailor->GetDPS(level), 5.0f);
    }
    // Growth compounds: health at level 2 is 100 x 1.1 x 1.1 = 121, and the last line below is 2 x
    // 1.5 x 1.5 = 4.5. With no damage per second, the power is 121 x 1 / 100 = 1.21.
    const auto raider = configs.GetUnit(UnitType::Raider);
    EXPECT_FLOAT_EQ(raider->GetHealth(2), 121.0f);
    EXPECT_FLOAT_EQ(raider->GetAttack(1), 11.0f);
    EXPECT_FLOAT_EQ(raider->GetDPS(3), 0.0f) << "an attack period of 0 gives no damage per second";
    EXPECT_FLOAT_EQ(raider->GetPower(2), 1.21f);
    EXPECT_FLOAT_EQ(UnitConfig::GetLevelParameter(2.0f, 0.5f, 2), 4.5f);
}

// Asking for a titan through GetUnit throws; GetUnitOrTitan accepts both kinds.
TEST_F(Records, TitansReadTheirOwnTableAndRejectTheUnitPath) {
    EXPECT_THROW(configs.GetUnit(UnitType::FireTitan), std::invalid_argument);

    const auto titan = configs.GetTitan(UnitType::FireTitan, 0);
    EXPECT_EQ(titan.level, 0);
    EXPECT_EQ(titan.health, 6000);
    // The cell holds 4.7, which is cut to 4.
    EXPECT_EQ(titan.attackRadius, 4) << "an integer column";
    EXPECT_FLOAT_EQ(titan.aspd, 0.8f);
    // Attack 150 over a period of 0.8 gives 187.5. From level 0 to level 1 only the last term of
    // the power changes, from 100 to 200; health and damage stay as the record has them.
    EXPECT_FLOAT_EQ(titan.GetDPS(0), 187.5f);
    EXPECT_FLOAT_EQ(titan.GetPower(0), (187.5f + 6000.0f) / 100.0f + 100.0f);
    EXPECT_FLOAT_EQ(titan.GetPower(1), (187.5f + 6000.0f) / 100.0f + 200.0f);
    EXPECT_EQ(titan.target1, EntityClass::MianBuildings);
    EXPECT_EQ(titan.GetTarget2(), EntityClass::Warrior) << "an empty target reads as Warrior";
    EXPECT_EQ(titan.GetCount(5), 1);
    EXPECT_EQ(titan.GetEntityClass(), EntityClass::Siege);

    const auto third = configs.GetUnitOrTitan(UnitType::FireTitan, 2);
    EXPECT_EQ(third->GetName(), "Titan III");
    EXPECT_EQ(third->GetAttackRangeType(), AttackRangeType::Range);
    EXPECT_EQ(configs.GetTitan(UnitType::FireTitan, 1).health, 0) << "a missing row reads zeros";

    // Pirate has no titan table, so the record is all zeros, and its damage per second must come
    // out as 0 even though the attack period is 0 as well.
    const auto notTitan = configs.GetTitan(UnitType::Pirate, 0);
    EXPECT_EQ(notTitan.health, 0);
    EXPECT_FLOAT_EQ(notTitan.GetDPS(0), 0.0f);
    // For an ordinary unit the level plays no part in the lookup: 7 gives the same record as
    // GetUnit.
    EXPECT_EQ(configs.GetUnitOrTitan(UnitType::Pirate, 7), configs.GetUnit(UnitType::Pirate));
}

// A record mixes two rows: health comes from the row of its own level, while upgrade time,
// experience and required levels come from the next one. Level -1, not yet built, thus has no
// health but already shows the 5 from TIME in row 0. Its cost is 0 although row 0 says 20, so the
// cost does not come from the next row.
TEST_F(Records, BuildingRowsAndClamps) {
    const auto& building = configs.GetBuildingConfig(BuildingType::Wall, -1);
    EXPECT_EQ(building.name, "Wall");
    EXPECT_EQ(building.maxLevel, 2);
    EXPECT_EQ(building.entityClass, EntityClass::WallGroup);
    EXPECT_EQ(building.health, 0) << "no row -1";
    EXPECT_EQ(building.upgradeCost, 0);
    EXPECT_EQ(building.upgradeTime, 5) << "TIME of row 0";
    EXPECT_EQ(building.currentLevelUpgradeTime, 5);
    EXPECT_EQ(building.exp, 1);
    EXPECT_EQ(building.playerLevel, 1);
    EXPECT_EQ(building.capacity, 0) << "walls have no capacity";

    // Level 2 is the maximum, so the next row would be 3, which does not exist; the read stays on
    // row 2. Level 1 therefore shows the same upgrade time of 120.
    const auto& top = configs.GetBuildingConfig(BuildingType::Wall, 2);
    EXPECT_EQ(top.upgradeTime, 120) << "row M again, not M + 1";
    EXPECT_EQ(top.exp, 4);
    EXPECT_EQ(top.townhallLevel, 4);
    EXPECT_EQ(configs.GetBuildingConfig(BuildingType::Wall, 0).GetPower(), 1);
    EXPECT_EQ(configs.GetBuildingConfig(BuildingType::Wall, 1).upgradeTime, 120);

    // The treasury takes capacity and production and leaves ships at 0; the shipyard does the
    // reverse.
    const auto& treasury = configs.GetBuildingConfig(BuildingType::Treasury, 0);
    EXPECT_EQ(std::tie(treasury.capacity, treasury.production, treasury.ships), std::make_tuple(700, 600, 0));
    const auto& shipyard = configs.GetBuildingConfig(BuildingType::Shipyard, 0);
    EXPECT_EQ(std::tie(shipyard.capacity, shipyard.production, shipyard.ships), std::make_tuple(0, 0, 9));
    EXPECT_EQ(configs.GetShipConfig(3).placesCount, 6);
}

// Both of the first two rows are small boxes of level 0, since the type ignores letter case, and
// the upper one wins. The third row ends after its count, so the name reads as empty.
TEST(Chests, FirstRowOfTypeAndLevelByPosition) {
    ErrorLog log;
    const auto configs = Make({{"Chests",
                                "Type,Level,Count,Rare,Epic,Legendary,Price,Types,a,b,c,Name\n"
                                "smallbox,0,3,0.5,0.2,0.05,100,2,,,,Small\n"
                                "SmallBox,0,9,0,0,0,0,1,,,,Shadowed\n"
                                "SmallBox,1,4"}});
    const auto chest = configs.GetChest(Enums::ChestType::SmallBox, 0);
    EXPECT_EQ(chest->name, "Small");
    EXPECT_EQ(chest->count, 3);
    EXPECT_FLOAT_EQ(chest->rareChanse, 0.5f);
    EXPECT_FLOAT_EQ(chest->legendaryChance, 0.05f);
    EXPECT_EQ(chest->price, 100);
    EXPECT_EQ(chest->unitTypeCount, 2);
    EXPECT_EQ(configs.GetChest(Enums::ChestType::SmallBox, 1)->name, "") << "short rows read empty";
    // The call is made twice because a failed lookup that left an empty record behind would make
    // the second one succeed.
    EXPECT_THROW(configs.GetChest(Enums::ChestType::HugeBox, 0), std::out_of_range);
    EXPECT_THROW(configs.GetChest(Enums::ChestType::HugeBox, 0), std::out_of_range) << "a miss is not kept";
}

TEST(Extensions, FixedTables) {
    EXPECT_TRUE(UnitTypeExtensions::IsBig(UnitType::Centurion));
    EXPECT_FALSE(UnitTypeExtensions::IsTitan(UnitType::Centurion));
    EXPECT_TRUE(UnitTypeExtensions::IsTitan(UnitType::FireTitan));
    int rifles = 0, bows = 0;
    // Walking through every unit type makes the totals cover the whole table, so giving another
    // unit a rifle or bow shows up here. One bow in total means FrostyShooter is its only holder.
    for (auto type : EnumValues<UnitType>()) {
        rifles += WeaponTypes::GetWeaponType(type) == WeaponType::Rifle;
        bows += WeaponTypes::GetWeaponType(type) == WeaponType::Bow;
    }
    EXPECT_EQ(std::make_pair(rifles, bows), std::make_pair(2, 1));
    EXPECT_EQ(WeaponTypes::GetWeaponType(UnitType::FrostyShooter), WeaponType::Bow);

    ErrorLog log;
    EXPECT_EQ(ResourceTypeExtensions::ResourceName(ResourceType::Gems), "Gems");
    // The value 9 lies outside the named resources: the result is null and one error is logged.
    EXPECT_EQ(ResourceTypeExtensions::ResourceName(static_cast<ResourceType>(9)), std::nullopt);
    EXPECT_THAT(log.errors, ::testing::ElementsAre("[ResourceTypeExtensions] Resource type: 9 = null"));
}

// Names are matched exactly unless the second argument asks to ignore case, and a value without a
// name gives an empty string. Odd spellings such as MianBuildings are checked because table cells
// are matched against them; renaming one would stop existing cells from being found.
TEST(EnumText, NamesRoundTripAndKeepTheirSpelling) {
    EXPECT_EQ(EnumName(EntityClass::MianBuildings), "MianBuildings");
    EXPECT_EQ(EnumName(Affilation::Other), "Other");
    EXPECT_EQ(EnumName(static_cast<UnitType>(21)), "");
    EXPECT_EQ(EnumFromName<PropType>("BarricadePikev2"), PropType::BarricadePikev2);
    EXPECT_EQ(EnumFromName<PropType>("barricadepikev2"), std::nullopt);
    EXPECT_EQ(EnumFromName<PropType>("barricadepikev2", true), PropType::BarricadePikev2);
    EXPECT_EQ(static_cast<int>(EnumFromName<GameType>("Invalid").value()), 5);
    EXPECT_EQ(EnumCount<Enums::ParameterType>(), 12u);
    EXPECT_EQ(EnumName(Skills::SkillId::Crush), "Crush");
}

}  // namespace
