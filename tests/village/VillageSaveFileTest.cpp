// The village file: the first start byte for byte, the records of every member class, and what
// a damaged file becomes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "tests/village/VillageFixture.h"
#include "village/VillageDigest.h"

namespace village_test {
namespace {

using Utility::IntVector2;

class VillageSaveFile : public VillageFixture {};

// `fields` must end with a newline, since the closing brace follows it directly. The caller
// supplies the ids, which run through the file in writing order: 1 is the list, 2 the first
// building, 3 its position, 4 the next building.
std::string Record(int id, const std::string& tag, const std::string& fields) {
    return "    {\n      \"$id\": \"" + std::to_string(id) + "\",\n      \"$type\": \"" + tag + ", Atoll\",\n" + fields + "    }";
}
std::string Position(int id, int x, int y) {
    return "      \"_position\": {\n        \"$id\": \"" + std::to_string(id) +
           "\",\n        \"$type\": \"Utility.IntVector2, Atoll\",\n        \"x\": " + std::to_string(x) +
           ",\n        \"y\": " + std::to_string(y) + "\n      },\n";
}
// Midnight UTC on the test clock, written at an offset of +03:00.
constexpr const char* Built = "2026-01-01T03:00:00+03:00";
// `built` is quoted here but `start` is inserted as it is, so a time passed there brings its own
// quotes and the default stays a bare null. The last line has no comma, so an extra field of a
// class goes in front, as titanIndex does.
std::string BuildingFields(int positionId, int x, int y, int level, int type, const std::string& built = Built,
                           const std::string& start = "null") {
    return Position(positionId, x, y) + "      \"_level\": " + std::to_string(level) + ",\n      \"_buildingType\": " +
           std::to_string(type) + ",\n      \"_dateBuilt\": \"" + built + "\",\n      \"_upgradeStartTime\": " + start +
           "\n";
}
// Commas go only between records. An empty vector gives brackets on two lines, not the `[]` that
// an emptied village is saved with.
std::string List(const std::vector<std::string>& records) {
    std::string text = "{\n  \"$id\": \"1\",\n  \"$type\": \"std.vector`1[[IVillageMember, Atoll]], Std\",\n  \"$values\": [\n";
    for (std::size_t i = 0; i < records.size(); ++i) text += records[i] + (i + 1 < records.size() ? ",\n" : "\n");
    return text + "  ]\n}";
}

TEST_F(VillageSaveFile, FirstStartWritesTheTownHallAndTheShipyardByteForByte) {
    Boot(false);
    ASSERT_EQ(village().VillageMembers().size(), 2u);
    EXPECT_EQ(Read(VillageFileName), List({Record(2, "Building", BuildingFields(3, -1, -1, 0, 0)),
                                       Record(4, "Building", BuildingFields(5, 0, -1, 0, 3))}));
}

TEST_F(VillageSaveFile, EveryClassWritesItsFieldsInItsOrderAndReadsBack) {
    Boot(false);
    Village& v = village();
    auto temple = std::dynamic_pointer_cast<Temple>(v.AddBuilding(1, BuildingType::Temple));
    auto wall = v.AddBuilding(0, BuildingType::Wall);
    auto squad = v.AddSquad(3, UnitType::Pirate);
    auto random = v.AddRandomizedSquad(2);
    random->SetUnitTypes({UnitType::Sailor, UnitType::Skeleton});
    v.AddProp(PropType::StoneBig);
    ASSERT_TRUE(temple && wall && squad && random);
    // The offset has to change before the upgrade starts, because that start saves the file and
    // the save writes the times at the current offset.
    clock->SetOffset(-5 * 3600);  // written with the offset of the moment, read as the same instant
    upgrades->StartOrResumeUpgrade(temple);

    const std::string text = Read(VillageFileName);
    // The same instants, written at the offset of the moment of writing.
    const std::string west = "2025-12-31T19:00:00-05:00";
    // The clock has not advanced, so the build time and the upgrade start are the same instant:
    // 00:00 UTC less five hours is 19:00 of the day before.
    EXPECT_NE(text.find(Record(6, "Temple", "      \"titanIndex\": -1,\n" + BuildingFields(7, 0, 0, 1, 6, west, "\"" + west + "\""))),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"$type\": \"Wall, Atoll\""), std::string::npos);
    EXPECT_NE(text.find("      \"_level\": 3,\n      \"_unitType\": 13\n"), std::string::npos) << text;
    // Id 14 follows from the order of the objects: ids 2 to 11 go to five members and their
    // positions, 12 and 13 to the random squad and its position.
    EXPECT_NE(text.find("\"_unitTypes\": {\n        \"$id\": \"14\",\n        \"$type\": \"std.vector`1[[UnitType, Atoll]], Std\",\n"
                        "        \"$values\": [\n          16,\n          17\n        ]\n      }"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("      \"_propType\": 8\n"), std::string::npos) << text;

    const std::string before = VillageDigest::Hex(VillageDigest::Of(v.VillageMembers()));
    Restart(false);
    EXPECT_EQ(VillageDigest::Hex(VillageDigest::Of(village().VillageMembers())), before);
    auto back = std::dynamic_pointer_cast<Temple>(village().VillageMembers()[2]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UpgradeStartTime(), temple->UpgradeStartTime());
    EXPECT_EQ(std::dynamic_pointer_cast<RandomSquad>(village().VillageMembers()[5])->UnitTypes(),
              (std::vector<UnitType>{UnitType::Sailor, UnitType::Skeleton}));
}

}  // namespace
}  // namespace village_test

namespace village_test {
namespace {

// `becomes` lists the members as type name, level and cell, in village order; `keptAside` says
// whether a copy of the original file must be left aside.
struct BadFile {
    const char* name;
    std::optional<std::string> text;  // none: no file at all
    std::vector<std::string> becomes;
    bool keptAside;
};

// The two leading records equal the first start, so an extra record begins at id 6, and dropping
// it leaves the same members as starting afresh.
std::string WithExtra(const std::string& extra) {
    std::vector<std::string> records{Record(2, "Building", BuildingFields(3, -1, -1, 0, 0)),
                                     Record(4, "Building", BuildingFields(5, 0, -1, 0, 3))};
    if (!extra.empty()) records.push_back(extra);
    return List(records);
}

class VillageLoaderTest : public VillageFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(VillageLoaderTest, ABadFileBecomesWhatCanBeKeptWithTheOriginalAside) {
    const BadFile& c = GetParam();
    if (c.text) Write(VillageFileName, *c.text);
    Boot(false);
    std::vector<std::string> members;
    for (const auto& member : village().VillageMembers()) members.push_back(VillageDigest::MemberText(*member));
    EXPECT_EQ(members, c.becomes);

    const auto aside = Aside(VillageFileName);
    ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
        EXPECT_EQ(Read(aside[0].filename().string()), *c.text);
        EXPECT_GE(log.Count(engine::LogType::Warning), 1);
    }

    // What was kept is what the file now holds: a second start reads it without a repair.
    const std::string digest = VillageDigest::Hex(VillageDigest::Of(village().VillageMembers()));
    // Counted before the restart, so that only warnings of the second load would change it.
    const int warnings = log.Count(engine::LogType::Warning);
    Restart(false);
    EXPECT_EQ(VillageDigest::Hex(VillageDigest::Of(village().VillageMembers())), digest);
    EXPECT_EQ(log.Count(engine::LogType::Warning), warnings);
    EXPECT_EQ(Aside(VillageFileName).size(), aside.size());
}

const std::vector<std::string> FirstStart{"TownHall.0@-1,-1", "Shipyard.0@0,-1"};

// Records that cannot be read, or whose type is out of range, are gone and the first start
// remains. Readable ones are repaired: cell (9, 9) and the taken (-1, -1) become the first free
// cell (0, 0); (2, 2) is no wall slot, as one coordinate must be odd and the other even, so that
// wall goes to (-1, -2); level 99 is lowered to 9. Only the missing file and the sound one leave
// nothing aside.
INSTANTIATE_TEST_SUITE_P(
    Cases, VillageLoaderTest,
    ::testing::Values(
        BadFile{"Missing", std::nullopt, FirstStart, false},
        BadFile{"NoJson", std::string("{ \"$id\": \"1\", \"$values\": [ {"), FirstStart, true},
        BadFile{"NotAList", std::string("{\n  \"$id\": \"1\",\n  \"$type\": \"Building, Atoll\"\n}"), FirstStart, true},
        BadFile{"UnknownTag", WithExtra(Record(6, "Castle", BuildingFields(7, 0, 0, 0, 1))), FirstStart, true},
        BadFile{"FieldOfTheWrongKind",
                WithExtra(Record(6, "Building", BuildingFields(7, 0, 0, 0, 1).replace(
                                                    BuildingFields(7, 0, 0, 0, 1).find("\"_level\": 0"), 11,
                                                    "\"_level\": \"high\""))),
                FirstStart, true},
        BadFile{"BuildingType42", WithExtra(Record(6, "Building", BuildingFields(7, 0, 0, 0, 42))), FirstStart, true},
        BadFile{"OffTheGrid", WithExtra(Record(6, "Building", BuildingFields(7, 9, 9, 0, 1))),
                {"TownHall.0@-1,-1", "Shipyard.0@0,-1", "Treasury.0@0,0"}, true},
        BadFile{"WallOnACell", WithExtra(Record(6, "Wall", BuildingFields(7, 2, 2, 0, 5))),
                {"TownHall.0@-1,-1", "Shipyard.0@0,-1", "Wall.0@-1,-2"}, true},
        BadFile{"TwoOnOneCell", WithExtra(Record(6, "Building", BuildingFields(7, -1, -1, 0, 2))),
                {"TownHall.0@-1,-1", "Shipyard.0@0,-1", "Workshop.0@0,0"}, true},
        BadFile{"Level99", WithExtra(Record(6, "Building", BuildingFields(7, 0, 0, 99, 1))),
                {"TownHall.0@-1,-1", "Shipyard.0@0,-1", "Treasury.9@0,0"}, true},
        BadFile{"NothingUsable", List({Record(2, "Castle", BuildingFields(3, 0, 0, 0, 0))}), FirstStart, true},
        BadFile{"Sound", WithExtra(Record(6, "Wall", BuildingFields(7, 3, 0, 4, 5))),
                {"TownHall.0@-1,-1", "Shipyard.0@0,-1", "Wall.4@3,0"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// As a TEST_F this has no parameter, so GetParam() cannot be used here.
TEST_F(VillageLoaderTest, ABuildingRecordOfAWallOrTempleTypeBecomesThatClass) {
    // Three records travel in one string, so the separators that List would add are written by
    // hand. Types 5 and 6 are the wall and the temple; the last record has the Temple tag with the
    // workshop's type 2.
    Write(VillageFileName, WithExtra(Record(6, "Building", BuildingFields(7, -1, -2, 0, 5)) + ",\n" +
                                     Record(8, "Building", BuildingFields(9, 1, 1, 0, 6)) + ",\n" +
                                     Record(10, "Temple", BuildingFields(11, 1, 0, 0, 2))));
    Boot(false);
    const auto members = village().VillageMembers();
    ASSERT_EQ(members.size(), 5u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Wall>(members[2]));
    EXPECT_TRUE(village().PosToWall().contains({-1, -2}));
    auto temple = std::dynamic_pointer_cast<Temple>(members[3]);
    ASSERT_TRUE(temple);
    // A Building record has no titanIndex, and the temple made from it has -1, the value a new
    // temple is saved with.
    EXPECT_EQ(temple->TitanIndex(), -1);
    // A Temple record keeps its class; its type follows it.
    ASSERT_TRUE(std::dynamic_pointer_cast<Temple>(members[4]));
    EXPECT_EQ(std::dynamic_pointer_cast<Temple>(members[4])->BuildingType(), BuildingType::Temple);
    // Changing a record's class or type counts as a repair, so the original is kept.
    EXPECT_EQ(Aside(VillageFileName).size(), 1u);
}

}  // namespace
}  // namespace village_test
