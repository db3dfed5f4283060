/*
 * Checks how CSV text turns into a Configs registry and what its lookups answer for present,
 * absent and malformed cells. The first tests split text directly with CSVReader; the rest pass
 * name and text pairs to Make, so a table's whole content stands next to the values expected from
 * it. The last test goes through the shared Configs::Instance and a resource folder instead. An
 * ErrorLog is declared ahead of each registry because loading can already log errors, and a test
 * that expects an exact list of later messages clears it first.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "foundation/config/CSVReader.h"
#include "tests/foundation/config/ConfigTestSupport.h"

namespace {

using config_test::ErrorLog;
using config_test::Make;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Copies the row into owned strings, so that ElementsAre can match it and rows of two different
// grids can be compared with EXPECT_EQ.
std::vector<std::string> Cells(const TwoDimGrid& grid, int row) {
    const auto cells = grid.GetRow(row);
    return {cells.begin(), cells.end()};
}

// A quote is an ordinary character here: the second line splits inside its quotes and gives three
// cells, each half keeping its own quote mark. A table cell therefore cannot hold a comma. Two
// commas in a row give an empty cell instead of being merged.
TEST(CSVReader, SplitsAtEveryCommaWithoutQuoting) {
    const auto grid = CSVReader::SplitCsvGrid("a,,b\n\"x,y\",z");
    EXPECT_THAT(Cells(grid, 0), ElementsAre("a", "", "b"));
    EXPECT_THAT(Cells(grid, 1), ElementsAre("\"x", "y\"", "z"));
}

TEST(CSVReader, CarriageReturnsAtLineEndsAreDropped) {
    const auto lf = CSVReader::SplitCsvGrid("Id,A\nr, 1 \n");
    const auto crlf = CSVReader::SplitCsvGrid("Id,A\r\nr, 1 \r\n");
    // This has to be an assertion that stops the test, since the loop below takes its row count
    // from the line-feed grid and would index past a shorter one.
    ASSERT_EQ(crlf.Height(), lf.Height());
    for (int r = 0; r < lf.Height(); ++r) EXPECT_EQ(Cells(crlf, r), Cells(lf, r));
    // Blanks are kept; only carriage returns go.
    EXPECT_EQ(lf.Cell(1, 1), " 1 ");
    // Carriage returns go from the start of the text as well as from its end, while the tab
    // between the letters stays.
    EXPECT_EQ(CSVReader::SplitCsvGrid("\r\ra\tb\r").Cell(0, 0), "a\tb");
}

// The blank line in the middle counts as a row, so four lines give a height of 4, and short rows
// are filled up with empty cells to the width of 3.
TEST(CSVReader, ShortLinesLeaveEmptyCells) {
    const auto grid = CSVReader::SplitCsvGrid("Id,A,B\nr\n\ns,1");
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 4);
    EXPECT_THAT(Cells(grid, 1), ElementsAre("r", "", ""));
    EXPECT_THAT(Cells(grid, 2), ElementsAre("", "", ""));
    // With height 4 and width 3, these are the first indexes past the end. The grid throws for
    // them, unlike the positional lookups in Configs, which return an empty string.
    EXPECT_THROW(grid.Cell(4, 0), std::out_of_range);
    EXPECT_THROW(grid.GetColumn(3), std::out_of_range);
}

// The final line feed opens one more row, whose cells read as 0 for numbers and as an empty string
// for text. Column reads leave out the header, so two data rows and this empty one give three
// values. Code that counts rows has to allow for the extra one.
TEST(Configs, TrailingLineFeedAddsOneEmptyRow) {
    ErrorLog log;
    const auto configs = Make({{"T", "Id,Exp\n0,0\n1,10\n"}});
    EXPECT_THAT(configs.GetConfigColumnInt("T", 1), ElementsAre(0, 10, 0));
    // The begin and end iterators come from two separate calls, which form a valid range only if
    // both calls refer to the same stored cells.
    EXPECT_THAT(std::vector<std::string>(configs.GetConfigColumn("T", 0).begin(), configs.GetConfigColumn("T", 0).end()),
                ElementsAre("0", "1", ""));
}

// Two rows and two columns differ only in letter case, so the expected "1" shows that the first
// match wins in both directions; a last-match lookup would give "4".
TEST(Configs, NamedLookupIgnoresCaseAndTakesTheFirstMatch) {
    ErrorLog log;
    const auto configs = Make({{"T", "Id,Exp,exp\nuPirate,1,2\nUPIRATE,3,4\n lead,5,6"}});
    struct Case {
        const char* row;
        const char* column;
        const char* expected;
    };
    // A name that is not found gives the same empty string as an empty cell, so a caller cannot
    // tell the two apart from the result.
    const Case cases[] = {
        {"upirate", "EXP", "1"},  // case-blind, first row and first column
        {"uPirate", "exp", "1"},
        {"lead", "Exp", ""},      // the id cell has a leading blank
        {" lead", "Exp", "5"},
        {"Id", "Exp", "Exp"},     // the header row is searched too
        {"uPirate", "id", "uPirate"},
        {"missing", "Exp", ""},
        {"uPirate", "Missing", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(configs.GetConfigParameter("T", c.row, c.column), c.expected) << c.row << " / " << c.column;
    }
    EXPECT_EQ(configs.GetConfigParameterInt("T", "uPirate", "Exp"), 1);
    EXPECT_EQ(configs.GetConfigParameter("Unknown", "uPirate", "Exp"), "");
    EXPECT_EQ(configs.GetConfigParameter("t", "uPirate", "Exp"), "") << "table names keep their letter case";
}

// Positions count the header as row 0 and the id column as column 0, so row 1, column 1 is the
// cell "1.5". Single-cell lookups answer an index out of range, even a negative one, with an empty
// string or 0.
TEST(Configs, PositionalLookupsMissQuietlyButWholeReadsThrow) {
    ErrorLog log;
    const auto configs = Make({{"T", "Id,A,B\nr,1.5,x\ns,2"}});
    EXPECT_EQ(configs.GetConfigParameter("T", 0, 1), "A");
    EXPECT_FLOAT_EQ(configs.GetConfigParameterFloat("T", 1, 1), 1.5f);
    EXPECT_EQ(configs.GetConfigParameter("T", 2, 2), "");
    EXPECT_EQ(configs.GetConfigParameter("T", 9, 0), "");
    EXPECT_EQ(configs.GetConfigParameter("T", -1, 0), "");
    EXPECT_EQ(configs.GetConfigParameterInt("Nope", 1, 1), 0);

    // Whole-row reads drop the id cell but keep the header in the row numbering: row 2 is "s,2",
    // which gives 2 and then 0 for its absent third cell. Text that is no number, such as the "x"
    // in row 1, also reads as 0.
    EXPECT_THAT(configs.GetConfigRowInt("T", 2), ElementsAre(2, 0));
    EXPECT_THAT(configs.GetConfigRowFloat("T", 1), ElementsAre(1.5f, 0.0f));
    EXPECT_THAT(configs.GetConfigColumnFloat("T", 1), ElementsAre(1.5f, 2.0f));
    EXPECT_THROW(configs.GetConfigColumn("Nope", 0), std::out_of_range);
    EXPECT_THROW(configs.GetConfigColumn("T", 3), std::out_of_range);
    EXPECT_THROW(configs.GetConfigRow("T", 3), std::out_of_range);
}

// The plain read turns an empty cell into Physical, so only the nullable read can tell "nothing
// given" from a real Physical.
TEST(Configs, EnumerationCellsReadByNameInAnyCase) {
    ErrorLog log;
    const auto configs = Make({{"T", "Id,E,F\nr,water,\ns,Fire,Lava"}});
    EXPECT_EQ(configs.GetConfigParameterEnum<UnitElement>("T", "r", "E"), UnitElement::Water);
    EXPECT_EQ(configs.GetConfigParameterEnum<UnitElement>("T", "r", "F"), UnitElement::Physical);
    EXPECT_EQ(configs.GetConfigParameterEnumNullable<UnitElement>("T", "r", "F"), std::nullopt);
    // Column 2 holds an empty cell and "Lava", which names no element; both become null instead of
    // failing.
    EXPECT_THAT(configs.GetConfigColumnEnumNullable<UnitElement>("T", 2),
                ElementsAre(std::nullopt, std::nullopt));
    EXPECT_THAT(configs.GetConfigColumnEnumNullable<UnitElement>("T", 1),
                ElementsAre(UnitElement::Water, UnitElement::Fire));
}

// A block is a row with its id in the first cell and parameter names after it; the values stand
// one row lower in the same columns. Damage sits in column 1 of the sHook row, so its value is the
// 12.9 beneath, cut to 12 for an integer. A block on the last row has no row beneath it and reads
// as empty.
TEST(Configs, OffsetBlocksMatchExactlyAndReadTheRowBelow) {
    ErrorLog log;
    const auto configs = Make({{"S", "sHook,Damage,Speed\n,12.9,2\nsCold,Chance,Speed\n,0.3,\nsLast,Chance"}});
    EXPECT_EQ(configs.GetConfigParameterOffsetInt("S", "sHook", "Damage"), 12);
    EXPECT_FLOAT_EQ(configs.GetConfigParameterOffsetFloat("S", "sCold", "Chance"), 0.3f);
    EXPECT_EQ(configs.GetConfigParameterOffset("S", "sCold", "Speed"), "");
    EXPECT_EQ(configs.GetConfigParameterOffset("S", "shook", "Damage"), "") << "block ids keep their case";
    EXPECT_EQ(configs.GetConfigParameterOffset("S", "sHook", "damage"), "") << "parameter names keep their case";
    EXPECT_EQ(configs.GetConfigParameterOffset("S", "sLast", "Chance"), "") << "a block on the last row";
    EXPECT_EQ(configs.GetConfigParameterOffset("Nope", "sHook", "Damage"), "");
}

// An absent block or an empty cell leaves the field at zero, and 7.9 is cut to 7 for an integer
// field. The crush block says Magical, yet its record reports Physical, so that cell does not
// decide the result.
TEST(Configs, SkillRecordsComeFromTheirBlocks) {
    ErrorLog log;
    const auto configs = Make({{"Skills",
                                "shook,Damage\n,50\n"
                                "sOath,AdditionalDamage,SkillSoundType\n,7.9,buff\n"
                                "sCrush,MultiplyDamage,SkillSoundType\n,2.5,Magical\n"
                                "sCold,Chance,MultiplySpeed\n,,0.5"}});
    const auto& skills = configs.Skills();
    EXPECT_EQ(skills.hook.damage, 0) << "a block id in another case is not found";
    EXPECT_EQ(skills.oath.additionalDamage, 7);
    EXPECT_EQ(skills.oath.skillSoundType, Skills::SkillSoundType::Buff);
    EXPECT_FLOAT_EQ(skills.cold.chance, 0.0f);
    EXPECT_FLOAT_EQ(skills.cold.multiplySpeed, 0.5f);
    EXPECT_FLOAT_EQ(skills.crush.damageMultiplier, 2.5f);
    ASSERT_NE(skills.GetSkill(Skills::SkillId::Crush), nullptr);
    EXPECT_EQ(skills.GetSkill(Skills::SkillId::Crush)->GetSkillSoundType(), Skills::SkillSoundType::Physical);

    // Messages logged up to this point are dropped, so the exact match below covers only the
    // failed GetSkill call, which returns null and logs one error.
    log.errors.clear();
    EXPECT_EQ(skills.GetSkill(Skills::SkillId::Log), nullptr);
    EXPECT_THAT(log.errors, ElementsAre("Log skill config not present in dictionary."));
}

// The first cell of a row names the attacker and the header names the defender: fire against water
// is 0.8, water against fire 1.25. A short row or an absent element gives 0, not a neutral 1.
TEST(Configs, ElementalTableReadsRowAttackerColumnDefender) {
    ErrorLog log;
    const auto configs = Make({{"Elemental", "Element,Fire,water\nfire,1,0.8\nWater,1.25\n"}});
    const auto& elemental = configs.Elemental();
    EXPECT_FLOAT_EQ(elemental.GetMultiplier(UnitElement::Fire, UnitElement::Water), 0.8f);
    EXPECT_FLOAT_EQ(elemental.GetMultiplier(UnitElement::Water, UnitElement::Fire), 1.25f);
    EXPECT_FLOAT_EQ(elemental.GetMultiplier(UnitElement::Water, UnitElement::Water), 0.0f);
    EXPECT_FLOAT_EQ(elemental.GetMultiplier(UnitElement::Life, UnitElement::Fire), 0.0f);
}

// Level 0 is the first row under the header. Names that match no unit or building, such as uNobody
// and bNothing, read as none, just like empty cells, and the other value of the pair is kept.
// Level 2 is past the two data rows and throws, and level -1 throws instead of reading the header.
TEST(Configs, ProgressionHelpersReadDataRowsAndThrowPastTheEnd) {
    ErrorLog log;
    const auto configs = Make({{"Progression",
                                "Level,U1,U2,B1,B2,Chest,Coins,Boards,Gems\n"
                                "0,uPirate,,bWall,bNothing,,10,20,30\n"
                                "1,uNobody,upirate,,bTemple,largebox,1,2,3"}});
    EXPECT_EQ(configs.UnlockedLevelUnits(0), std::make_pair(std::optional(UnitType::Pirate), std::optional<UnitType>()));
    EXPECT_EQ(configs.UnlockedLevelUnits(1), std::make_pair(std::optional<UnitType>(), std::optional(UnitType::Pirate)));
    EXPECT_EQ(configs.UnlockedLevelBuildings(0),
              std::make_pair(std::optional(BuildingType::Wall), std::optional<BuildingType>()));
    EXPECT_EQ(configs.GetLevelChest(0), std::nullopt);
    EXPECT_EQ(configs.GetLevelChest(1), Enums::ChestType::LargeBox);
    const auto reward = configs.GetLevelReward(0);
    EXPECT_EQ(std::tie(reward.coins, reward.boards, reward.gems), std::make_tuple(10, 20, 30));
    EXPECT_THROW(configs.GetLevelReward(2), std::out_of_range);
    EXPECT_THROW(configs.GetLevelChest(-1), std::out_of_range);
    EXPECT_THROW(Make({}).UnlockedLevelUnits(0), std::out_of_range);
}

// Level 1 has empty card cells, level 2 a count of 0 and level 3 an unknown unit; each gives no
// cards. Level 4 has no row at all, which throws, so "no cards" and "no such level" stay distinct.
TEST(Configs, LevelCardsNeedAUnitAndACountAboveZero) {
    ErrorLog log;
    const auto configs = Make({{"Progression",
                                "Level,U1,U2,B1,B2,Chest,Coins,Boards,Gems,CardUnit,CardCount\n"
                                "0,,,,,,0,0,0,uAFlockOfShards,7\n"
                                "1,,,,,,0,0,0,,\n"
                                "2,,,,,,0,0,0,uPirate,0\n"
                                "3,,,,,,0,0,0,uNobody,3"}});
    EXPECT_EQ(configs.GetLevelCards(0), (Configs::LevelCards{UnitType::AFlockOfShards, 7}));
    for (int level : {1, 2, 3}) EXPECT_EQ(configs.GetLevelCards(level), std::nullopt) << level;
    EXPECT_THROW(configs.GetLevelCards(4), std::out_of_range);
    // A table without the card columns pays no cards, and still knows its rows.
    const auto older = Make({{"Progression", "Level,U1,U2,B1,B2,Chest,Coins,Boards,Gems\n0,,,,,,1,2,3"}});
    EXPECT_EQ(older.GetLevelCards(0), std::nullopt);
    EXPECT_THROW(older.GetLevelCards(1), std::out_of_range);
}

TEST(Configs, EnemyNamesSkipTheHeaderAndMayBeMissing) {
    ErrorLog log;
    const auto configs = Make({{"EnemyNames", "Name\nAnna\nBo"}});
    EXPECT_THAT(configs.EnemyNames(), ElementsAre("Anna", "Bo"));
    // The engine's generator: one seed, one sequence of names, and both names come up.
    std::vector<std::string> first, second;
    // Seeding again before each list makes both runs draw from the same state, so the two lists
    // must be equal.
    for (auto* names : {&first, &second}) {
        engine::Random::InitState(7);
        for (int i = 0; i < 20; ++i) names->push_back(*configs.GetRandomName());
    }
    EXPECT_EQ(first, second);
    EXPECT_THAT(first, ::testing::Contains("Anna"));
    EXPECT_THAT(first, ::testing::Contains("Bo"));

    log.errors.clear();
    const auto without = Make({});
    // The digest is compared around the call to show that asking for a name with no table draws no
    // random number and so does not shift later draws.
    const auto before = engine::Random::StateDigest();
    EXPECT_EQ(without.GetRandomName(), std::nullopt);
    EXPECT_EQ(engine::Random::StateDigest(), before);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("EnemyNames")));
}

// The second T is dropped as a whole and logged, not merged into the first. EnemyNames comes after
// it in the list, so finding Zed shows that loading did not stop at the duplicate.
TEST(Configs, DuplicateTableKeepsTheFirstAndLoadingGoesOn) {
    ErrorLog log;
    const auto configs = Make({{"T", "Id,A\nr,first"}, {"T", "Id,A\nr,second"}, {"EnemyNames", "Name\nZed"}});
    EXPECT_EQ(configs.GetConfigParameter("T", "r", "A"), "first");
    EXPECT_THAT(configs.EnemyNames(), ElementsAre("Zed"));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Duplicate config table T")));
}

// The root is set and any earlier instance dropped before the first access, so that the load reads
// the fixture folder. InstanceExists only reports and does not create the instance; the first call
// to Instance does.
TEST(Configs, InstanceLoadsTheResourceFolderOnceUntilReset) {
    ErrorLog log;
    engine::Resources::SetRoot(ATOLL_TEST_DIR "/config/fixtures");
    Configs::Reset();
    EXPECT_FALSE(Configs::InstanceExists());

    auto& configs = Configs::Instance();
    EXPECT_TRUE(Configs::InstanceExists());
    EXPECT_EQ(&Configs::Instance(), &configs);
    // Dup.csv and Dup.txt share a name: the folder lists the .csv first.
    EXPECT_EQ(configs.GetConfigParameter("Dup", "r", "Source"), "csv");
    // Instance has been called twice by now, yet the duplicate was reported once, so the folder
    // was loaded a single time.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Duplicate config table Dup")));
    EXPECT_THAT(configs.EnemyNames(), ElementsAre("Fixture Foe"));
    EXPECT_EQ(configs.GetConfigParameter("Notes", "r", "Source"), "") << "only text assets are tables";

    // The instance and the root are shared by the whole process, so both are put back to keep the
    // fixture tables out of tests that run later.
    Configs::Reset();
    engine::Resources::SetRoot({});
}

}  // namespace
