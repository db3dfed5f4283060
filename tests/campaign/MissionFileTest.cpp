// Mission files: the round trip of every member kind, and what each kind of bad input becomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "campaign/MissionFile.h"
#include "tests/support/TestSupport.h"
#include "village/Building.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"
#include "village/Temple.h"
#include "village/Wall.h"

namespace {

// Checks the mission reader and writer from both sides: a mission built in memory goes through
// Write and Read and must come back the same, and damaged texts must yield either a reduced
// mission or none. Fixture loads the damaged texts from disk, and Describe turns a mission's
// members into short strings so that a whole list compares at once. Log lines count as part of the
// result, so each test captures them before it calls Read.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(ATOLL_TEST_DIR) / "fixtures" / "missions" / "bad" / "Villages" / "PVE" /
                     (name + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "Kind Type.level@x,y" of each entry, "-" for an empty one.
std::vector<std::string> Describe(const VillageData& mission) {
    std::vector<std::string> out;
    // The member list is optional and is dereferenced unchecked, so callers pass only missions
    // that have one.
    for (const auto& m : *mission.members) {
        if (!m) {
            out.push_back("-");
            continue;
        }
        std::string text;
        // Walls and temples are caught by the Building cast and named by their building type, so
        // they need no branch of their own.
        if (auto* b = dynamic_cast<Building*>(m.get())) text = std::string(EnumName(b->BuildingType()));
        else if (auto* s = dynamic_cast<Squad*>(m.get())) text = std::string(EnumName(s->UnitType()));
        else if (auto* r = dynamic_cast<RandomSquad*>(m.get())) {
            text = "Random";
            for (UnitType t : r->UnitTypes()) text += ":" + std::string(EnumName(t));
        } else if (auto* p = dynamic_cast<Prop*>(m.get())) text = std::string(EnumName(p->PropType()));
        // The position prints with a colon, as in "TownHall.2@-1:-1"; expected strings must use
        // that form.
        out.push_back(text + "." + std::to_string(m->Level()) + "@" + m->Position().ToString());
    }
    return out;
}

TEST(MissionFile, EveryMemberKindSurvivesARoundTripInFieldOrder) {
    VillageData mission("Saltmarsh Landing");
    mission.index = 3;
    mission.logs = 40;
    mission.boards = 120;
    mission.treasures = 30;
    mission.coins = 60;
    mission.rating = 210;
    mission.chapter = 0;
    mission.requiredLevel = 2;
    // The inner quotes make the text depend on correct JSON escaping both ways.
    mission.description = "Smugglers \"rest\" here.";
    // A new mission has no list at all, so an empty one must be put in before `add` can push to
    // it.
    mission.members = VillageData::Members{};
    auto add = [&](std::shared_ptr<IVillageMember> member, Utility::IntVector2 place) {
        member->SetPosition(place);
        mission.members->push_back(std::move(member));
    };
    add(Building::CreateBuilding(2, BuildingType::TownHall), {-1, -1});
    add(Building::CreateBuilding(1, BuildingType::Wall), {-3, -2});
    add(Building::CreateBuilding(0, BuildingType::Temple), {1, 1});
    add(std::make_shared<Squad>(3, UnitType::Buccaneer), {0, 0});
    auto random = std::make_shared<RandomSquad>(1);
    random->SetUnitTypes({UnitType::Pirate, UnitType::Skeleton});
    add(random, {2, 2});
    add(std::make_shared<Prop>(PropType::StoneBig), {-3, 2});
    // An empty entry is data too: it must come back as a gap and not be dropped, or later members
    // would change their index.
    mission.members->push_back(nullptr);

    const std::string text = MissionFile::Write(mission);
    atoll_test::LogCapture log;
    const auto read = MissionFile::Read("round-trip", text);
    ASSERT_TRUE(read);
    // Writing the mission that was read must give the same text byte for byte.
    EXPECT_EQ(MissionFile::Write(*read), text);
    EXPECT_TRUE(log.lines.empty());
    // Compared with literals, because a member lost by Write would be missing from both texts and
    // the check above would still pass.
    EXPECT_EQ(Describe(*read), (std::vector<std::string>{"TownHall.2@-1:-1", "Wall.1@-3:-2", "Temple.0@1:1",
                                                         "Buccaneer.3@0:0", "Random:Pirate:Skeleton.1@2:2",
                                                         "StoneBig.0@-3:2", "-"}));

    // The ordered variant keeps keys as they stand in the text; the plain json type would sort
    // them and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"$id", "$type", "name", "index", "logs", "boards", "treasures", "coins",
                                              "rating", "recommendedPower", "chapter", "requiredLevel", "description",
                                              "members"}));
    EXPECT_EQ(json["$type"], "VillageData, Atoll");
    // The third member was made through Building's factory, yet its tag must name the concrete
    // kind or Read could not rebuild it as a temple.
    EXPECT_EQ(json["members"]["$values"][2]["$type"], "Temple, Atoll");
    EXPECT_EQ(json["members"]["$values"][2].begin().key(), "$id");
    EXPECT_EQ((++json["members"]["$values"][2].begin()).key(), "$type");
}

TEST(MissionFile, ANewMissionHasThePlaceholderBriefingAndNoMemberList) {
    VillageData mission("Nameless");
    EXPECT_EQ(mission.description, VillageData::DefaultDescription);
    EXPECT_FALSE(mission.members);
    const auto read = MissionFile::Read("new", MissionFile::Write(mission));
    ASSERT_TRUE(read);
    // No list and an empty list are different states, and the file has to keep them apart.
    EXPECT_FALSE(read->members);
    EXPECT_EQ(read->name, "Nameless");
}

TEST(MissionFile, BadMembersBecomeEmptyEntriesOrAreLeftOutByName) {
    struct Case {
        const char* file;
        std::vector<std::string> members;
        std::vector<std::string> logged;  // pieces of the warnings and errors, in order
    };
    // An unknown kind leaves an empty entry, so the members after it keep their index, while a
    // known kind with an out-of-range type is removed and the list shrinks. A random squad loses
    // only its bad types: in file 3 Pirate remains, but in file 4 nothing is left and the squad
    // goes too, which logs a second line for it.
    const std::vector<Case> cases{
        {"2",
         {"TownHall.0@-1:-1", "-", "-", "Sailor.1@0:0"},
         {"[Campaign] 2: member 1 at (1, 1) is of no known kind (\"Catapult, Atoll\"); it stays empty"}},
        {"3",
         {"TownHall.0@-1:-1", "Random:Pirate.0@-2:0", "Sailor.0@0:0"},
         {"[Campaign] 3: member 1 at (0, -1) is left out: building type 42 is out of range",
          "[Campaign] 3: member 2 at (1, 1) is left out: unit type 99 is out of range",
          "[Campaign] 3: member 3 at (2, 2) is left out: prop type 30 is out of range",
          "[Campaign] 3: member 4 at (-2, 0): unit type 77 is out of range; the random squad cannot turn into it"}},
        {"4",
         {"TownHall.0@-1:-1"},
         {"[Campaign] 4: member 1 at (1, 1) is left out: the random squad has no known unit type",
          "[Campaign] 4: member 2 at (2, 2): unit type 55 is out of range; the random squad cannot turn into it",
          "[Campaign] 4: member 2 at (2, 2) is left out: the random squad has no known unit type"}},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one file's lines out of the next comparison.
        atoll_test::LogCapture log;
        const auto mission = MissionFile::Read(c.file, Fixture(c.file));
        ASSERT_TRUE(mission) << c.file;
        EXPECT_EQ(Describe(*mission), c.members) << c.file;
        std::vector<std::string> logged;
        for (const auto& [type, line] : log.lines)
            if (type != engine::LogType::Info) logged.push_back(line);
        // Whole lines are compared in order, so changing the wording of a message means changing
        // the table above.
        EXPECT_EQ(logged, c.logged) << c.file;
    }
}

TEST(MissionFile, TextThatIsNoMissionIsRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The cases fail at different depths: the text does not parse, a type tag is unknown, the root
    // is no record, the members are no list, or one field has the wrong type.
    const std::vector<Case> cases{
        {"1", Fixture("1"), "not valid JSON"},
        {"5", Fixture("5"), "Unknown type tag"},
        {"list", "[1, 2]", "the text is not a mission record"},
        {"members", R"({"$type": "VillageData, Atoll", "name": "x", "members": 7})", "The members are not a list"},
        {"field", R"({"$type": "VillageData, Atoll", "name": 5})", "a text was expected"},
    };
    for (const Case& c : cases) {
        atoll_test::LogCapture log;
        EXPECT_FALSE(MissionFile::Read(c.name, c.text)) << c.name;
        const auto errors = log.Of(engine::LogType::Error);
        // A refused file gives exactly one error. This stops the test on failure, since the lines
        // below read the first entry.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // Finding the prefix at position 0 means that the line starts with it, so the file's name
        // must come before the reason.
        EXPECT_EQ(errors[0].rfind(std::string("[Campaign] The mission file ") + c.name + " was skipped: ", 0), 0u)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

}  // namespace
