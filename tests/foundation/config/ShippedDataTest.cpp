// Checks the shipped balance tables against what the game needs of them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/enums/Rarity.h"
#include "tests/foundation/config/ConfigTestSupport.h"

namespace {

namespace fs = std::filesystem;
using config_test::ErrorLog;

// ATOLL_SOURCE_DIR has to be a string literal, because it is joined to "/data" by literal
// concatenation. The tables are therefore found whatever the working directory is.
const fs::path kDataRoot = ATOLL_SOURCE_DIR "/data";

// The tables are loaded once for the whole suite and shared. Tests reach them through a const
// reference, so one test cannot change what the next one reads.
class ShippedData : public ::testing::Test {
protected:
    // The root is set before Configs is built, and the log is alive during construction so that it
    // can collect load errors. They are copied out because the log ends with this function, while
    // the first test reads them later.
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(kDataRoot);
        ErrorLog log;
        configs_ = new Configs();
        loadErrors_ = log.errors;
    }
    // Clearing the pointer and the resource root keeps later suites in the same process from using
    // this suite's object or data path.
    static void TearDownTestSuite() {
        delete configs_;
        configs_ = nullptr;
        engine::Resources::SetRoot({});
    }

    // Dereferences without a check, so it is valid only between suite setup and teardown, not in
    // static initialisers.
    static const Configs& C() { return *configs_; }
    // The number of levels is the number of data rows in ExpLVL. With ten thresholds this is 10,
    // and the level indices run from 0 to 9.
    static int Levels() { return static_cast<int>(C().GetConfigColumnInt("ExpLVL", 1).size()); }
    // Row ids in Buildings are the enumerator name behind a "b", so TownHall is looked up as
    // "bTownHall". The result is the highest level index, not a count.
    static int MaxLevel(BuildingType type) {
        return C().GetConfigParameterInt("Buildings", "b" + std::string(EnumName(type)), "MaxLevel");
    }

    // Static because suite setup and teardown are static, and inline so that no separate
    // definition is needed.
    static inline Configs* configs_ = nullptr;
    static inline std::vector<std::string> loadErrors_;
};

TEST_F(ShippedData, LoadsWithoutErrorsAndEveryTableIsThere) {
    // Errors were gathered during suite setup, long before this test runs, so a bad table shows up
    // here with its message.
    EXPECT_THAT(loadErrors_, ::testing::IsEmpty());
    for (const char* table : {"UnitParameters", "FireTitan", "Buildings", "TownHall", "Treasury", "Workshop", "Shipyard",
                              "Barracks", "Wall", "Temple", "Chests", "Progression", "ExpLVL", "WallsCount",
                              "EnemyNames", "ElementalBonus", "WinBonuses", "Elemental", "Skills", "Acceleration",
                              "CampaignGeneration"}) {
        EXPECT_NE(C().FindTable(table), nullptr) << table;
    }
}

TEST_F(ShippedData, NoTableEndsWithALineFeed) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kDataRoot / "Configs")) {
        // Binary mode stops the library from translating line endings on platforms that do so,
        // which would hide a '\r' from the check below.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++files;
        EXPECT_FALSE(text.empty()) << entry.path();
        EXPECT_NE(text.back(), '\n') << entry.path() << " would read an extra empty row";
        EXPECT_EQ(text.find('\r'), std::string::npos) << entry.path();
    }
    // Without this an empty directory would pass, since the loop would have checked nothing.
    EXPECT_GT(files, 0);
}

TEST_F(ShippedData, ExperienceThresholdsStartAtZeroAndRise) {
    const auto xp = C().GetConfigColumnInt("ExpLVL", 1);
    // Fatal, because the loops below index up to 9 and would run off a shorter column.
    ASSERT_EQ(xp.size(), 10u);
    EXPECT_EQ(xp.front(), 0);
    for (std::size_t i = 1; i < xp.size(); ++i) EXPECT_LT(xp[i - 1], xp[i]) << i;
    // Reads the same thresholds by row id and by position. This proves that row "3" is the fourth
    // data row, so code may use either way of looking a level up.
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(C().GetConfigParameterInt("ExpLVL", std::to_string(level), "Exp"), xp[static_cast<std::size_t>(level)]);
    }
}

TEST_F(ShippedData, EveryLevelHasItsRows) {
    const int levels = Levels();
    EXPECT_EQ(C().GetConfigColumnInt("WallsCount", 1).size(), static_cast<std::size_t>(levels));
    const auto walls = C().GetConfigColumnInt("WallsCount", 1);
    // Equal neighbours are allowed here, unlike the experience thresholds: a level may add no
    // walls but must not take any away.
    for (std::size_t i = 1; i < walls.size(); ++i) EXPECT_LE(walls[i - 1], walls[i]);
    EXPECT_EQ(C().GetConfigColumn("Progression", 0).size(), static_cast<std::size_t>(levels));
    for (int level = 0; level < levels; ++level) {
        // GetLevelReward is expected to report a bad cell by throwing, so the call itself is the
        // check and its result is dropped.
        EXPECT_NO_THROW(C().GetLevelReward(level));
        const auto id = std::to_string(level);
        EXPECT_GT(C().GetConfigParameterInt("WinBonuses", id, "Coins"), 0) << level;
        EXPECT_GT(C().GetConfigParameterInt("WinBonuses", id, "Boards"), 0) << level;
        for (auto chest : EnumValues<Enums::ChestType>()) {
            std::shared_ptr<const ChestConfig> row;
            // Fatal on a throw, since row would stay null and the lines below dereference it.
            ASSERT_NO_THROW(row = C().GetChest(chest, level)) << EnumName(chest) << " " << level;
            EXPECT_GE(row->unitTypeCount, 1);
            EXPECT_GT(row->count, 0);
            EXPECT_FALSE(row->name.empty());
            // The chances must be ordered by rarity, the rarer grade never being likelier than the
            // commoner one. Equal values pass, so several grades may share a chance.
            EXPECT_LE(row->legendaryChance, row->epicChance);
            EXPECT_LE(row->epicChance, row->rareChanse);
        }
    }
}

TEST_F(ShippedData, ProgressionUnlocksMatchTheRecords) {
    // A set, so a unit listed at two levels is counted once and cannot make up for a missing one
    // in the final size check.
    std::set<UnitType> listed;
    for (int level = 0; level < Levels(); ++level) {
        const auto [first, second] = C().UnlockedLevelUnits(level);
        for (const auto& unit : {first, second}) {
            // A level may unlock two, one or no units, and an empty slot is no error.
            if (!unit) continue;
            listed.insert(*unit);
            // The unlock level is stored twice, in Progression and in the unit's own record. Both
            // must agree, or the two sources would unlock the unit at different times.
            EXPECT_EQ(C().GetUnit(*unit)->level, level) << EnumName(*unit);
        }
        const auto [b1, b2] = C().UnlockedLevelBuildings(level);
        for (const auto& building : {b1, b2}) {
            if (building) {
                // Level 0 of a building is its first construction, so its required player level
                // must be the level at which Progression offers it.
                EXPECT_EQ(C().GetBuildingConfig(*building, 0).playerLevel, level) << EnumName(*building);
            }
        }
        // Non-empty cells must parse: a typo would silently unlock nothing.
        for (int column = 1; column <= 5; ++column) {
            // Access by position counts the header as row 0, so level 0 is in row 1. The column
            // helpers leave the header out, which is why they need no such shift.
            const auto& cell = C().GetConfigParameter("Progression", level + 1, column);
            if (cell.empty()) continue;
            if (column <= 2) {
                // The first character is a prefix in front of the enumerator name. The cell is
                // known to be non-empty here, so substr(1) cannot throw; a lone prefix leaves ""
                // and fails to parse.
                EXPECT_TRUE(SafeParser::StringToEnumNullable<UnitType>(cell.substr(1))) << cell;
            } else if (column <= 4) {
                EXPECT_TRUE(SafeParser::StringToEnumNullable<BuildingType>(cell.substr(1))) << cell;
            } else {
                // The last column is checked through GetLevelChest instead of being parsed here,
                // so the test does not depend on how the chest cell is written.
                EXPECT_TRUE(C().GetLevelChest(level)) << cell;
            }
        }
    }
    // The titan is the one enumerator that Progression does not list, hence the minus one. A
    // second titan type would need this number changed.
    EXPECT_EQ(listed.size(), EnumCount<UnitType>() - 1) << "every non-titan unit is unlocked somewhere";
}

// The designer's rules for what each level pays: a chest from level index 1 on, amounts that
// never fall and never pay less than one raid win at that level, and the cards of every unit
// no chest drops (paid at or after the level that unlocks it).
TEST_F(ShippedData, LevelRewardsRiseAndPayWhatNoChestGives) {
    // Holds the last level's reward. Level 0 is compared with a default-constructed one, so later
    // levels need no special first step.
    Configs::LevelReward previous;
    std::set<UnitType> paidUnique;
    for (int level = 0; level < Levels(); ++level) {
        const auto reward = C().GetLevelReward(level);
        EXPECT_GE(reward.coins, previous.coins) << level;
        EXPECT_GE(reward.boards, previous.boards) << level;
        EXPECT_GE(reward.gems, previous.gems) << level;
        previous = reward;
        // Copied as text so that an empty cell, meaning no cards at this level, can be told from a
        // cell that fails to parse. The latter must fail the test, not be skipped.
        const std::string cardCell = C().GetConfigParameter("Progression", level + 1, 9);
        if (!cardCell.empty()) {
            const auto cards = C().GetLevelCards(level);
            ASSERT_TRUE(cards) << cardCell << " at level " << level;
            EXPECT_GT(cards->count, 0);
            // A payment counts only if the unit is already unlocked at the paying level. Cards for
            // a Unique unit of level 5 paid at level 3 would not count, and the unit would be
            // reported below unless it is paid again later.
            if (C().GetUnit(cards->unit)->rarity == Rarity::Unique && C().GetUnit(cards->unit)->level <= level)
                paidUnique.insert(cards->unit);
        }
        // The starting level is exempt from the chest and minimum pay rules, but its amounts and
        // cards have been checked above.
        if (level == 0) continue;
        EXPECT_TRUE(C().GetLevelChest(level)) << level;
        const auto id = std::to_string(level);
        // One raid win at the same level is the floor. Both sides use the same level index, once
        // as a number and once as the row id.
        EXPECT_GE(reward.coins, C().GetConfigParameterInt("WinBonuses", id, "Coins")) << level;
        EXPECT_GE(reward.boards, C().GetConfigParameterInt("WinBonuses", id, "Boards")) << level;
    }
    // Runs over the unit records and not over what was paid, so a Unique unit that no level pays
    // is found.
    for (const auto& unit : C().GetUnitConfigs())
        if (unit->rarity == Rarity::Unique) {
            EXPECT_TRUE(paidUnique.contains(unit->unitType)) << EnumName(unit->unitType);
        }
}

TEST_F(ShippedData, EveryUnitHasAFullRowAndFormableSquads) {
    const auto& table = *C().FindTable("UnitParameters");
    for (auto type : EnumValues<UnitType>()) {
        // Titans have no row in UnitParameters. Their values are held per level in a table of
        // their own, which TitanRowsAreComplete covers.
        if (UnitTypeExtensions::IsTitan(type)) continue;
        const std::string id = "u" + std::string(EnumName(type));
        const int row = table.FindRow(id, true);
        // FindRow answers -1 for a missing id and row 0 is the header, so only a positive row is
        // data.
        ASSERT_GT(row, 0) << id;
        for (const char* column : {"LVL", "MaxLevel", "NameEng", "DamageType", "Type", "Affiliation", "Class", "AttackType",
                                   "Skill 1", "BaseHealth", "BaseMovementSpeed", "BaseAttack", "BaseAttackRadius",
                                   "BaseNumberInSquad", "BaseASPD", "Rarity", "MaxNumberInSquad"}) {
            // Reads the raw cell and not the parsed record, because an empty cell could turn into
            // a default value there and look valid.
            EXPECT_FALSE(C().GetConfigParameter("UnitParameters", id, column).empty()) << id << " " << column;
        }
        const auto unit = C().GetUnit(type);
        // Compares the parsed enumerator's name with the cell's exact text. A misspelt rarity that
        // fell back to a default would differ from its cell and fail, as would a difference in
        // case.
        EXPECT_EQ(EnumName(unit->rarity), C().GetConfigParameter("UnitParameters", id, "Rarity")) << id;
        EXPECT_EQ(EnumName(unit->skill), C().GetConfigParameter("UnitParameters", id, "Skill 1")) << id;
        EXPECT_GT(unit->baseASPD, 0.0f) << id;
        EXPECT_GE(unit->maxLevel, 9) << id << " squads reach level index 9";
        // Ten levels, from 0 to 9, matching the maxLevel demand above. The squad must have one of
        // the listed odd sizes at each of them.
        for (int level = 0; level <= 9; ++level) {
            EXPECT_THAT(unit->GetCount(level), ::testing::AnyOf(1, 3, 5, 7, 9)) << id << " level " << level;
            EXPECT_GT(unit->GetPower(level), 0.0f);
        }
        for (const char* column : {"Target 1", "Target 2"}) {
            const auto& cell = C().GetConfigParameter("UnitParameters", id, column);
            // A unit may have no preferred target, so empty cells pass. A filled one must name an
            // EntityClass, since a typo would otherwise be lost quietly.
            if (!cell.empty()) {
                EXPECT_TRUE(SafeParser::StringToEnumNullable<EntityClass>(cell)) << id << " " << cell;
            }
        }
    }
}

TEST_F(ShippedData, TitanRowsAreComplete) {
    for (int level = 0; level < 5; ++level) {
        const auto titan = C().GetTitan(UnitType::FireTitan, level);
        EXPECT_GT(titan.health, 0) << level;
        EXPECT_GT(titan.aspd, 0.0f);
        // Strictly greater, so a titan at full stamina has more than the minimum a battle asks
        // for. The cast keeps the comparison in float.
        EXPECT_GT(titan.stamina, static_cast<float>(titan.minStaminaForBattle));
        EXPECT_GT(titan.hourForFullRegen, 0);
    }
}

TEST_F(ShippedData, BuildingTablesCoverEveryReachableLevel) {
    for (auto type : EnumValues<BuildingType>()) {
        const std::string name(EnumName(type));
        const int max = MaxLevel(type);
        // Zero is a legal maximum and means a single row for level 0. A negative one would make
        // the level loop below check nothing.
        ASSERT_GE(max, 0) << name;
        const auto* table = C().FindTable(name);
        ASSERT_NE(table, nullptr) << name;
        for (int level = 0; level <= max; ++level) {
            const auto id = std::to_string(level);
            // Fatal, because the reads below need the row. Levels are found by id, so the order of
            // the rows is not tested here.
            ASSERT_GT(table->FindRow(id, true), 0) << name << " level " << level;
            for (const char* column : {"HP", "COST", "TIME", "EXP", "HQ_LVL", "PLAYER_LVL"}) {
                EXPECT_FALSE(C().GetConfigParameter(name, id, column).empty()) << name << " " << level << " " << column;
            }
            const auto& building = C().GetBuildingConfig(type, level);
            EXPECT_GT(building.health, 0);
            // Levels() is a count and playerLevel an index, so the highest level that can be
            // required is one less: 9 when there are ten levels.
            EXPECT_LE(building.playerLevel, Levels() - 1) << name << " level " << level << " can never be reached";
            // The same kind of limit for the town hall: a requirement above its own maximum would
            // block the upgrade forever.
            EXPECT_LE(building.townhallLevel, MaxLevel(BuildingType::TownHall));
            if (type == BuildingType::Treasury || type == BuildingType::Workshop) {
                EXPECT_GT(building.production, 0);
            }
            if (type == BuildingType::Shipyard) {
                // Shipyard level 0 already gives one ship, and each further level adds exactly
                // one, so level 3 gives four.
                EXPECT_EQ(building.ships, level + 1);
            }
        }
        // The table must stop where MaxLevel says. With a maximum of 4, row "5" has to be missing,
        // so raising the maximum and adding rows must be done together.
        EXPECT_EQ(table->FindRow(std::to_string(max + 1), true), -1) << name << " has rows past MaxLevel";
    }
}

TEST_F(ShippedData, ANewPlayerCanBuildAtOnce) {
    // The first purchases cost no more than the level-up rewards pay and take seconds.
    int affordable = 0;
    for (auto type : {BuildingType::Treasury, BuildingType::Workshop}) {
        const auto& first = C().GetBuildingConfig(type, 0);
        EXPECT_EQ(first.playerLevel, 0);
        EXPECT_EQ(first.townhallLevel, 0);
        EXPECT_LE(first.currentLevelUpgradeTime, 60);
        // The costs are summed, because the reward has to pay for both buildings together and not
        // just for either one.
        affordable += first.upgradeCost;
    }
    // Level index 1 is the first level-up, so this is the reward for the first level gained.
    EXPECT_LE(affordable, C().GetLevelReward(1).boards);
    // Upgrade times grow with the level.
    for (auto type : EnumValues<BuildingType>()) {
        // Starts at 1 because each level is compared with the one before it. A building whose
        // maximum is 0 has no pair and passes.
        for (int level = 1; level <= MaxLevel(type); ++level) {
            EXPECT_LT(C().GetBuildingConfig(type, level - 1).currentLevelUpgradeTime,
                      C().GetBuildingConfig(type, level).currentLevelUpgradeTime)
                << EnumName(type) << " " << level;
        }
    }
}

TEST_F(ShippedData, SkillBlocksHoldEveryParameter) {
    // Maps each block in Skills to the parameters it must contain. A new skill is not checked
    // until it is added here.
    const std::map<std::string, std::vector<std::string>> blocks = {
        {"sHook", {"ReloadTime", "MinDistance", "MaxDistance", "Speed", "Damage", "SkillSoundType"}},
        {"sOath", {"AdditionalDamage", "Duration", "Radius", "SkillSoundType"}},
        {"sTake", {"AdditionalSpeed", "Duration", "SkillSoundType"}},
        {"sPaddleBruise", {"Chance", "MultiplyAttackDelay", "Duration", "SkillSoundType"}},
        {"sCold", {"Chance", "MultiplySpeed", "Duration", "SkillSoundType"}},
        {"sIcicleAttack", {"BigChance", "SmallChance", "MultiplySpeed", "Duration", "SkillSoundType"}},
        {"sMeteorRain",
         {"Duration", "MeteorCount", "MeteorFlyTime", "Damage", "Radius", "ReloadTime", "FirstReloadTime", "SkillSoundType"}},
        {"sSpearRepulsion", {"Distance", "SkillSoundType"}},
        {"sBetweenBones", {"Chance", "SkillSoundType"}},
        {"sPocketMortar", {"ReloadTime", "Radius", "AreaRadius", "DamageMultiplier", "ProjectileSpeed", "SkillSoundType"}},
        {"sCrush", {"MultiplyDamage"}},
    };
    for (const auto& [block, parameters] : blocks) {
        for (const auto& parameter : parameters) {
            const auto& value = C().GetConfigParameterOffset("Skills", block, parameter);
            EXPECT_FALSE(value.empty()) << block << " " << parameter;
            if (parameter == "SkillSoundType") {
                EXPECT_TRUE(SafeParser::StringToEnumNullable<Skills::SkillSoundType>(value)) << block;
            } else {
                // Unreadable text converts to 0, so this one test catches both a typo and a value
                // that is zero or negative.
                EXPECT_GT(SafeParser::StringToFloat(value), 0.0f) << block << " " << parameter;
            }
        }
    }
    // The timed modifiers undo these by dividing.
    const auto& skills = C().Skills();
    EXPECT_NE(skills.cold.multiplySpeed, 0.0f);
    EXPECT_NE(skills.icicleAttack.multiplySpeed, 0.0f);
    EXPECT_NE(skills.paddleBruise.multiplyDelay, 0.0f);
    // The loop above has shown the raw chance cells to be positive, so with this upper bound a
    // chance is a fraction: a quarter must be written 0.25, not 25.
    for (float chance : {skills.paddleBruise.chance, skills.cold.chance, skills.icicleAttack.bigChance,
                         skills.icicleAttack.smallChance, skills.betweenBones.chance}) {
        EXPECT_LE(chance, 1.0f);
    }
}

TEST_F(ShippedData, ElementalTableIsFullAndOtherTablesReadable) {
    for (auto attack : EnumValues<UnitElement>()) {
        for (auto defence : EnumValues<UnitElement>()) {
            EXPECT_GT(C().Elemental().GetMultiplier(attack, defence), 0.0f) << EnumName(attack) << " " << EnumName(defence);
        }
        // The loop variable is used as the defender here. A Physical attack must be neutral
        // against every element, with a multiplier of exactly 1.
        EXPECT_FLOAT_EQ(C().Elemental().GetMultiplier(UnitElement::Physical, attack), 1.0f);
    }
    // Threshold and bonus stand in the same row, so one index is used for both columns. Both must
    // rise strictly, so a higher threshold always brings a larger bonus.
    const auto thresholds = C().GetConfigColumnInt("ElementalBonus", 0);
    const auto bonuses = C().GetConfigColumnFloat("ElementalBonus", 1);
    // An empty column would let the loop below pass without comparing anything.
    ASSERT_FALSE(thresholds.empty());
    for (std::size_t i = 1; i < thresholds.size(); ++i) {
        EXPECT_LT(thresholds[i - 1], thresholds[i]);
        EXPECT_LT(bonuses[i - 1], bonuses[i]);
    }
    const auto seconds = C().GetConfigColumnInt("Acceleration", 1);
    const auto gemsPerSecond = C().GetConfigColumnFloat("Acceleration", 3);
    // The two columns are read separately but indexed together, so a length mismatch must end the
    // test before the loop.
    ASSERT_EQ(seconds.size(), gemsPerSecond.size());
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_GT(gemsPerSecond[i], 0.0f);
        // The first row has no predecessor to compare with, but its price has already been
        // checked.
        if (i > 0) {
            EXPECT_LT(seconds[i - 1], seconds[i]);
        }
    }
    EXPECT_GE(C().EnemyNames().size(), 10u);
    for (const auto& name : C().EnemyNames()) EXPECT_FALSE(name.empty());
    // Twenty missions with ids "0" to "19" must be present. Raising the number of missions means
    // extending both this bound and the table.
    for (int mission = 0; mission < 20; ++mission) {
        const auto id = std::to_string(mission);
        for (const char* column : {"PLAYER_LVL", "TH_LVL", "TH_LVL_DEVIATION", "BUILDINGS_LVL_DEVIATION", "SQUADS_COUNT",
                                   "SQUADS_COUNT_DEVIATION", "SQUADS_LEVEL", "SQUADS_LEVEL_DEVIATION"}) {
            EXPECT_FALSE(C().GetConfigParameter("CampaignGeneration", id, column).empty()) << id << " " << column;
        }
        // A generated town hall must not exceed the level that the Buildings table allows.
        EXPECT_LE(C().GetConfigParameterInt("CampaignGeneration", id, "TH_LVL"), MaxLevel(BuildingType::TownHall));
    }
}

}  // namespace
