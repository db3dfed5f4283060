// The shipped campaign missions against the rules the campaign, its screen and the base
// generator rely on, and against the designer's own rules: each mission follows the
// "CampaignGeneration" row of its number and is a village the rules of the game allow.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "campaign/EnemyBasePlan.h"
#include "content/catalogues/Catalogues.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "tests/support/TestSupport.h"
#include "village/Building.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"
#include "village/Wall.h"

namespace {

namespace fs = std::filesystem;
// The runtime's resources and the folder walk in the first test both use this path, so what was
// loaded can be compared with what is on disk.
const fs::path kData = fs::path(ATOLL_SOURCE_DIR) / "data";
constexpr int MapPlaces = 8;  // mission buttons on one page of the campaign map

class ShippedMissions : public ::testing::Test {
protected:
    // The steps depend on each other: the runtime must know the resources folder before the
    // configs and missions are read, and Configs is reset before the missions are sorted so that
    // no test reads values left by an earlier one.
    void SetUp() override {
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = kData;
        runtime = std::make_unique<engine::Runtime>(options);
        Configs::Reset();
        missions = Campaign::SortedVillagesData();
    }
    void TearDown() override {
        runtime.reset();
        Configs::Reset();
        engine::Resources::SetRoot({});
    }

    // The row key is the mission's index as plain text, so mission 0 reads row "0" and mission 12
    // reads row "12".
    static int Row(int mission, const char* column) {
        return Configs::Instance().GetConfigParameterInt("CampaignGeneration", std::to_string(mission), column);
    }
    static int MaxLevel(BuildingType type) { return EnemyBasePlan::MaxLevel(type); }
    // An empty result also means "not a squad", and other tests count squads that way. A fixed
    // squad gives its one type, a random squad every type it may turn into, so a check over the
    // result covers each possible outcome.
    static std::vector<UnitType> SquadTypes(const IVillageMember& member) {
        if (auto* squad = dynamic_cast<const Squad*>(&member)) return {squad->UnitType()};
        if (auto* random = dynamic_cast<const RandomSquad*>(&member)) return random->UnitTypes();
        return {};
    }
    // Gives the level of the first town hall found, or -1 when there is none. With -1, any
    // building whose config asks for town hall level 0 or more fails the grid test. The member
    // list must not be null here.
    static int TownHallLevel(const VillageData& mission) {
        for (const auto& m : *mission.members)
            if (auto* b = dynamic_cast<const Building*>(m.get()); b && b->BuildingType() == BuildingType::TownHall)
                return b->Level();
        return -1;
    }

    atoll_test::TempDir temp{"atoll-missions"};
    // As a fixture member it exists before SetUp runs, so it also catches what is logged while the
    // missions load.
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    Campaign::MissionList missions;
};

TEST_F(ShippedMissions, EveryFileLoadsAsTheMissionItIsNamedAfter) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kData / "Villages" / "PVE")) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
    EXPECT_EQ(static_cast<int>(missions.size()), files);
    EXPECT_GE(missions.size(), 16u);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Of(engine::LogType::Error));
    EXPECT_TRUE(log.Of(engine::LogType::Warning).empty()) << ::testing::PrintToString(log.Of(engine::LogType::Warning));
    // With as many missions as files, and i.txt present for every i below that count, the files
    // must be exactly 0.txt, 1.txt and so on with no gap. A file dropped while loading shows up in
    // the count above.
    for (std::size_t i = 0; i < missions.size(); ++i) {
        EXPECT_EQ(missions[i]->index, static_cast<int>(i));
        EXPECT_TRUE(fs::exists(kData / "Villages" / "PVE" / (std::to_string(i) + ".txt"))) << i;
    }
}

TEST_F(ShippedMissions, ChaptersRunFromZeroWithoutGapsAndFillTheMap) {
    std::map<int, int> perChapter;
    int last = 0;
    for (const auto& m : missions) {
        // These two checks together let the chapter stay or rise by one from mission to mission:
        // after chapter 1 come 1 or 2, while 0 or 3 fails.
        EXPECT_GE(m->chapter, last) << m->index;
        EXPECT_LE(m->chapter, last + 1) << m->index;
        last = m->chapter;
        ++perChapter[m->chapter];
    }
    ASSERT_GE(perChapter.size(), 2u);
    // The last chapter must be full as well, so missions are added in whole pages: two chapters
    // take 16 missions, three take 24.
    for (const auto& [chapter, count] : perChapter) {
        EXPECT_LE(count, MapPlaces) << chapter;
        EXPECT_EQ(count, MapPlaces) << chapter;
    }
    EXPECT_EQ(Campaign::GetChapter(0).back()->index, 7);
}

TEST_F(ShippedMissions, NamesBriefingsRewardsAndLevelsRiseLikeACampaign) {
    std::set<std::string> names;
    const VillageData* before = nullptr;
    for (const auto& m : missions) {
        EXPECT_TRUE(names.insert(m->name).second) << m->name;
        EXPECT_FALSE(m->name.empty());
        EXPECT_NE(m->description, VillageData::DefaultDescription) << m->index;
        EXPECT_GT(m->description.size(), 80u) << m->index;
        EXPECT_EQ(m->recommendedPower, 0) << m->index;
        // The row's player level is one lower than the level stored in the mission: a PLAYER_LVL
        // of 4 needs a requiredLevel of 5.
        EXPECT_EQ(m->requiredLevel, Row(m->index, "PLAYER_LVL") + 1) << m->index;
        // The first mission has nothing to compare with. After it, neighbours may share a required
        // level, but rating and all four rewards must rise strictly, so equal coins in two
        // missions in a row fail.
        if (before) {
            EXPECT_GE(m->requiredLevel, before->requiredLevel) << m->index;
            EXPECT_GT(m->rating, before->rating) << m->index;
            EXPECT_GT(m->logs, before->logs) << m->index;
            EXPECT_GT(m->boards, before->boards) << m->index;
            EXPECT_GT(m->treasures, before->treasures) << m->index;
            EXPECT_GT(m->coins, before->coins) << m->index;
        }
        before = m.get();
    }
    EXPECT_NE(missions[7]->description.find("titan"), std::string::npos);
}

TEST_F(ShippedMissions, EveryMemberStandsOnTheGridOnePerPlaceAtALevelItCanHave) {
    const Configs& configs = Configs::Instance();
    for (const auto& m : missions) {
        ASSERT_TRUE(m->members) << m->index;
        // Walls and other members use different coordinates, so each kind has its own set. A wall
        // at (1, 0) and a building at (1, 0) do not clash, but two walls there do, since emplace
        // then returns false.
        std::set<std::pair<int, int>> cells, slots;
        const int th = TownHallLevel(*m);
        for (const auto& member : *m->members) {
            ASSERT_TRUE(member) << m->index;
            const Utility::IntVector2 p = member->Position();
            const std::string where = m->name + " " + p.ToString();
            if (dynamic_cast<const Wall*>(member.get())) {
                EXPECT_TRUE(p.x >= -7 && p.x <= 5 && p.y >= -7 && p.y <= 5) << where;
                // Exactly one coordinate must be odd: (-7, -6) passes, while (-7, -7) and (0, 2)
                // fail. Comparing the remainder with 0 matters because -7 % 2 is -1 in C++, so a
                // comparison with 1 would miss negative odd numbers.
                EXPECT_NE(p.x % 2 != 0, p.y % 2 != 0) << where;
                EXPECT_TRUE(slots.emplace(p.x, p.y).second) << where;
            } else {
                // Everything that is not a wall, squads and props included, shares these 6 by 6
                // places, so a village holds at most 36 such members.
                EXPECT_TRUE(p.x >= -3 && p.x <= 2 && p.y >= -3 && p.y <= 2) << where;
                EXPECT_TRUE(cells.emplace(p.x, p.y).second) << where;
            }
            if (auto* b = dynamic_cast<const Building*>(member.get())) {
                // Checked in both directions: a Wall object must carry the Wall type, and nothing
                // else may carry it.
                EXPECT_EQ(dynamic_cast<const Wall*>(b) != nullptr, b->BuildingType() == BuildingType::Wall) << where;
                EXPECT_GE(b->Level(), 0) << where;
                EXPECT_LE(b->Level(), MaxLevel(b->BuildingType())) << where;
                // A village the player could have built: the town hall allows every building.
                EXPECT_LE(configs.GetBuildingConfig(b->BuildingType(), b->Level()).townhallLevel, th) << where;
            }
            // The loop does nothing for members that are not squads. A random squad has one level
            // for all its types, so that level must suit each of them.
            for (UnitType type : SquadTypes(*member)) {
                ASSERT_FALSE(UnitTypeExtensions::IsTitan(type)) << where;
                const auto unit = configs.GetUnit(type);
                EXPECT_GE(member->Level(), 0) << where;
                EXPECT_LE(member->Level(), unit->maxLevel) << where;
                // The unit count at this level must be one that GetFormation accepts; a throw
                // fails the test.
                EXPECT_NO_THROW(UnitsSquadFormation::GetFormation(unit->GetCount(member->Level())))
                    << where << " " << EnumName(type);
                // Units the player meets around the mission's level.
                EXPECT_LE(unit->level, m->requiredLevel) << where << " " << EnumName(type);
            }
            if (auto* random = dynamic_cast<const RandomSquad*>(member.get())) {
                EXPECT_GE(random->UnitTypes().size(), 2u) << where;
            }
        }
    }
}

TEST_F(ShippedMissions, EachMissionFollowsItsGenerationRow) {
    for (const auto& m : missions) {
        const int squadLevel = Row(m->index, "SQUADS_LEVEL");
        const int squadLevelDeviation = Row(m->index, "SQUADS_LEVEL_DEVIATION");
        const int th = TownHallLevel(*m);
        // Each deviation is a distance allowed to either side: a SQUADS_COUNT of 5 with a
        // deviation of 1 accepts 4, 5 or 6 squads. The town hall and squad count are checked once
        // per mission, the level for every squad.
        EXPECT_LE(std::abs(th - Row(m->index, "TH_LVL")), Row(m->index, "TH_LVL_DEVIATION")) << m->index;
        int squads = 0;
        for (const auto& member : *m->members) {
            if (SquadTypes(*member).empty()) continue;
            ++squads;
            EXPECT_LE(std::abs(member->Level() - squadLevel), squadLevelDeviation) << m->name << " " << member->Position().ToString();
        }
        EXPECT_LE(std::abs(squads - Row(m->index, "SQUADS_COUNT")), Row(m->index, "SQUADS_COUNT_DEVIATION")) << m->index;
    }
}

TEST_F(ShippedMissions, VillagesGrowFromACampToWalledBasesWithTemples) {
    auto count = [](const VillageData& m, auto predicate) {
        int n = 0;
        for (const auto& member : *m.members) n += predicate(*member) ? 1 : 0;
        return n;
    };
    auto walls = [](const IVillageMember& x) { return dynamic_cast<const Wall*>(&x) != nullptr; };
    auto temples = [](const IVillageMember& x) {
        auto* b = dynamic_cast<const Building*>(&x);
        return b && b->BuildingType() == BuildingType::Temple;
    };
    auto randoms = [](const IVillageMember& x) { return dynamic_cast<const RandomSquad*>(&x) != nullptr; };
    auto props = [](const IVillageMember& x) { return dynamic_cast<const Prop*>(&x) != nullptr; };
    EXPECT_EQ(count(*missions.front(), walls), 0);
    EXPECT_GE(count(*missions[7], walls), 20);
    EXPECT_GE(count(*missions.back(), walls), 20);
    EXPECT_EQ(count(*missions.back(), temples), 1);
    int withTemples = 0, withRandoms = 0;
    for (const auto& m : missions) {
        // The comparison adds 0 or 1, so a mission counts once however many it holds: three random
        // squads in one village still add 1 to withRandoms.
        withTemples += count(*m, temples) > 0;
        withRandoms += count(*m, randoms) > 0;
        EXPECT_GT(count(*m, props), 0) << m->index;
    }
    EXPECT_EQ(withTemples, 8);
    EXPECT_GE(withRandoms, 10);
}

TEST_F(ShippedMissions, EachBuildsABaseWhoseBuildingsAllHaveTemplates) {
    // The catalogue's callbacks hold references to these two, so they must outlive every plan
    // built below.
    auto buildings = content::MakeBuildingsInfo();
    auto units = content::MakeEntitiesInfo();
    // Forgets what was logged so far, so the error check at the end covers only building the
    // plans.
    log.lines.clear();
    EnemyBasePlan::Catalogue catalogue{
        [&](BuildingType type, int level) { return static_cast<bool>(buildings->GetTemplate(type, level)); },
        [&](UnitType type) { return units->GetUnitInfo(type).has_value(); }, [](PropType) { return true; }};
    for (const auto& m : missions) {
        // A new plan for each mission keeps the created lists and the power from adding up across
        // missions.
        EnemyBasePlan plan({}, catalogue);
        plan.Build(GameType::Campaign, 0, {}, m.get(), m->index);
        plan.Finish();
        // The expected numbers come from the mission's own members, so a building or squad left
        // out of the plan makes the created count fall short. Props are not counted, and the
        // catalogue accepts every one of them.
        int expectedBuildings = 0, expectedSquads = 0;
        for (const auto& member : *m->members) {
            expectedBuildings += dynamic_cast<const Building*>(member.get()) != nullptr;
            expectedSquads += !SquadTypes(*member).empty();
        }
        EXPECT_EQ(static_cast<int>(plan.createdBuildings().size()), expectedBuildings) << m->index;
        EXPECT_EQ(static_cast<int>(plan.createdSquads().size()), expectedSquads) << m->index;
        EXPECT_GT(plan.Power(), 0) << m->index;
    }
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Of(engine::LogType::Error));
}

}  // namespace
