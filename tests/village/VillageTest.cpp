// The village grid: search orders, adds, moves, removals, the tap pick and the change events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "foundation/assets/Layers.h"
#include "tests/village/VillageFixture.h"

namespace village_test {
namespace {

using engine::Vector3;
using Utility::IntVector2;

TEST(VillageOrders, CellsSpiralOutFromTheCentreAsTheTableGives) {
    const auto& cells = Village::SpiralMembersPlaces();
    ASSERT_EQ(cells.size(), 36u);
    const std::pair<int, IntVector2> table[] = {{1, {-1, -1}}, {2, {0, -1}},  {3, {0, 0}},   {4, {-1, 0}},  {6, {-2, -1}},
                                                {7, {-2, -2}}, {12, {1, 0}},  {13, {1, 1}},  {19, {-3, -1}}, {21, {-3, -3}},
                                                {25, {1, -3}}, {26, {2, -3}}, {30, {2, 1}},  {31, {2, 2}},   {36, {-3, 2}}};
    for (auto [n, cell] : table) EXPECT_EQ(cells[n - 1], cell) << n;
    const std::set<std::pair<int, int>> distinct = [&] {
        std::set<std::pair<int, int>> s;
        for (auto c : cells) s.insert({c.x, c.y});
        return s;
    }();
    EXPECT_EQ(distinct.size(), 36u);
    // 36 distinct cells within -3 to 2 on both axes are the whole 6 by 6 grid, each cell once.
    for (auto c : cells) EXPECT_TRUE(c.x >= -3 && c.x <= 2 && c.y >= -3 && c.y <= 2);
}

TEST(VillageOrders, WallSlotsAreEveryEdgeByRisingDistanceAndEachIsTheNearestEdgeOfSomePoint) {
    const auto& slots = Village::SpiralWallsPlaces();
    ASSERT_EQ(slots.size(), 84u);
    std::set<std::pair<int, int>> expected;
    // A wall slot has one odd and one even coordinate. From -7 to 5 there are 7 odd and 6 even
    // numbers, which makes 2 * 7 * 6 = 84 slots. The condition is `% 2 != 0` because the remainder
    // of a negative odd number is -1.
    for (int x = -7; x <= 5; ++x)
        for (int y = -7; y <= 5; ++y)
            if ((x % 2 != 0) != (y % 2 != 0)) expected.insert({x, y});
    std::set<std::pair<int, int>> got;
    int last = 0;
    for (auto s : slots) {
        got.insert({s.x, s.y});
        // Squared distance from (-1, -1), the centre of the grid in slot coordinates; slots at
        // equal distance may come in any order here.
        const int distance = (s.x + 1) * (s.x + 1) + (s.y + 1) * (s.y + 1);
        EXPECT_GE(distance, last);
        last = distance;
    }
    EXPECT_EQ(got, expected);
    std::set<std::pair<int, int>> reached;
    // Whole-unit points over the grid, whose outer slots lie at -17.5 and 12.5. Comparing the sets
    // checks both ways: no point gives an invalid slot and no slot is out of reach.
    for (int x = -16; x <= 11; ++x)
        for (int z = -16; z <= 11; ++z) {
            const auto s = Wall::ToSpecPos({static_cast<float>(x), 0, static_cast<float>(z)});
            reached.insert({s.x, s.y});
        }
    EXPECT_EQ(reached, expected);
}

class VillageTest : public VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        Boot(false);
        village();
    }
    // Reads the file anew each time, so a handler that calls it learns what was already saved when
    // the event came. Each building record has one `_level`, so in a village of buildings the
    // number of matches is the number of members.
    int LevelsInFile() const {
        const std::string text = Read(VillageFileName);
        int n = 0;
        for (auto at = text.find("\"_level\""); at != std::string::npos; at = text.find("\"_level\"", at + 1)) ++n;
        return n;
    }
};

TEST_F(VillageTest, NewMembersTakeTheFirstFreePlacesOfTheirOrder) {
    // The town hall and the shipyard hold the first two spiral cells, so the third and fourth are
    // next. Walls follow an order of their own and take no cell.
    EXPECT_EQ(village().AddBuilding(0, BuildingType::Treasury)->Position(), (IntVector2{0, 0}));
    EXPECT_EQ(village().AddBuilding(0, BuildingType::Workshop)->Position(), (IntVector2{-1, 0}));
    auto wall = village().AddBuilding(0, BuildingType::Wall);
    ASSERT_TRUE(std::dynamic_pointer_cast<Wall>(wall));
    EXPECT_EQ(wall->Position(), (IntVector2{-1, -2}));
    EXPECT_EQ(village().AddBuilding(0, BuildingType::Wall)->Position(), (IntVector2{-2, -1}));
    Vector3 point;
    ASSERT_TRUE(village().FreeWallPlace(point));
    EXPECT_EQ(point, (Vector3{0, 0, -2.5f}));  // slot (0, -1)
}

TEST_F(VillageTest, AFullGridAddsNothingButAWallStillFits) {
    // 34 props and the two starting buildings fill all 36 cells.
    for (int i = 0; i < 34; ++i) ASSERT_TRUE(village().AddProp(PropType::Stump));
    EXPECT_EQ(village().AddBuilding(0, BuildingType::Treasury), nullptr);
    EXPECT_EQ(village().AddSquad(0, UnitType::Pirate), nullptr);
    EXPECT_EQ(village().AddRandomizedSquad(0), nullptr);
    // Starts as a non-zero value, so that the zero below shows the failed search set it.
    Vector3 point{1, 2, 3};
    EXPECT_FALSE(village().FreeMemberPlace(point));
    EXPECT_EQ(point, Vector3::zero());
    EXPECT_TRUE(village().AddBuilding(0, BuildingType::Wall));
    EXPECT_EQ(village().VillageMembers().size(), 37u);
}

TEST_F(VillageTest, AnAddAtATakenPlaceIsRefusedBeforeAnythingChanges) {
    int added = 0;
    village().OnMemberAdded.Add([&](const Village::Member&) { ++added; });
    const std::string before = Read(VillageFileName);
    // Cells are 5 units wide: (-5, -5) is the town hall's cell (-1, -1) and (0, -5) the shipyard's
    // (0, -1). A taken place throws, while an add to a full grid returns null.
    EXPECT_THROW(village().AddBuildingAt(0, BuildingType::Treasury, {-5, 0, -5}), std::invalid_argument);
    EXPECT_THROW(village().AddSquadAt(0, UnitType::Pirate, {0, 0, -5}), std::invalid_argument);
    EXPECT_EQ(village().VillageMembers().size(), 2u);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(Read(VillageFileName), before);
}

TEST_F(VillageTest, AnAddSavesThenAnnouncesInOrder) {
    std::vector<std::string> journal;
    // The count already includes the new building when the event comes, which shows that the save
    // is first: two starting buildings and the barracks make 3.
    village().OnMembersChanged.Add([&] { journal.push_back("changed, " + std::to_string(LevelsInFile()) + " in the file"); });
    village().OnMemberAdded.Add([&](const Village::Member& m) { journal.push_back("added " + std::to_string(m->Level())); });
    village().AddBuilding(3, BuildingType::Barracks);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed, 3 in the file", "added 3"}));
}

TEST_F(VillageTest, MovesAreClampedToTheGridAndRefusedOntoTakenPlaces) {
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    auto wall = village().AddBuilding(0, BuildingType::Wall);
    // Divided by 5 this is (8, -8), which is clamped to the corner cell (2, -3). The old cell must
    // leave the index as the new one enters, or it would stay taken.
    village().MoveMember(treasury, {40, 0, -40});
    EXPECT_EQ(treasury->Position(), (IntVector2{2, -3}));
    EXPECT_TRUE(village().PosToMember().contains({2, -3}));
    EXPECT_FALSE(village().PosToMember().contains({0, 0}));
    // The corner (5, -7) has two odd coordinates and so is no slot; the wall lands beside it on
    // (4, -7).
    village().MoveMember(wall, {40, 0, -40});
    EXPECT_EQ(wall->Position(), (IntVector2{4, -7}));

    const std::string before = Read(VillageFileName);
    // A refused move leaves position and file as they were and does not throw, unlike an add.
    village().MoveMember(treasury, {-5, 0, -5});  // the town hall's cell
    village().MoveMember(treasury, {10, 0, -15});  // its own
    EXPECT_EQ(treasury->Position(), (IntVector2{2, -3}));
    EXPECT_EQ(Read(VillageFileName), before);
}

TEST_F(VillageTest, TheTapPicksTheMemberNearItsCentreElseTheWall) {
    auto barracks = village().AddBuildingAt(0, BuildingType::Barracks, {5, 0, 0});
    // Slot (3, 0) lies at x = 7.5, on the edge between cells (1, 0) and (2, 0).
    auto wall = village().AddBuildingAt(0, BuildingType::Wall, Wall::ToWorldPos({3, 0}));
    EXPECT_EQ(village().GetMember(Vector3{6, 0, 0}), barracks);
    // 7.4 is still inside the barracks' cell, which reaches to 7.5, but it is 2.4 from the centre,
    // so the wall is taken; 6 is only 1 away.
    EXPECT_EQ(village().GetMember(Vector3{7.4f, 0, 0}), wall);
    EXPECT_EQ(village().GetMember(Vector3{7.5f, 0, 0}), wall);  // the wall's own position: cell (2, 0) is empty
    EXPECT_EQ(village().GetMember(Vector3{20, 0, 20}), nullptr);

    // A ray that hits the wall's model picks by the model's position, not the hit point.
    engine::GameObject& model = engine::GameObject::Create("WallModel");
    model.SetLayer(Layers::VillageBuildingsNumber);
    model.transform().SetPosition({7.5f, 0, 0});
    model.AddComponent<engine::BoxCollider>().size = {1, 4, 5};
    // The ray meets the top of the box at y = 2 and x = 5.8 + 8 * 0.17 = 7.16, inside the
    // barracks' cell, while the model stands at 7.5.
    const engine::Ray down{{5.8f, 10, 0.1f}, {0.17f, -1, 0}};
    EXPECT_EQ(village().GetMember(down), wall);
    const engine::Ray ground{{6, 10, 0}, {0, -1, 0}};
    engine::DestroyImmediate(model);
    EXPECT_EQ(village().GetMember(ground), barracks);
}

TEST_F(VillageTest, RemovingAllWritesOncePerMemberWithAPairOfEventsEach) {
    village().AddBuilding(0, BuildingType::Treasury);
    village().AddBuilding(0, BuildingType::Wall);
    std::vector<std::string> journal;
    village().OnMemberRemoved.Add([&](const Village::Member& m) {
        journal.push_back(std::string(EnumName(std::dynamic_pointer_cast<Building>(m)->BuildingType())) + " removed, " +
                          std::to_string(LevelsInFile()) + " in the file");
    });
    village().OnMembersChanged.Add([&] { journal.push_back("changed"); });
    village().RemoveAllMembers();
    // Members go from first to last, and each is out of the file before its event. On removal the
    // member's event comes before `changed`, the reverse of an add.
    EXPECT_EQ(journal, (std::vector<std::string>{"TownHall removed, 3 in the file", "changed", "Shipyard removed, 2 in the file",
                                                 "changed", "Treasury removed, 1 in the file", "changed",
                                                 "Wall removed, 0 in the file", "changed"}));
    EXPECT_TRUE(village().PosToMember().empty());
    EXPECT_TRUE(village().PosToWall().empty());
    // -1 stands for no such building, as 0 is a real level.
    EXPECT_EQ(village().TownHallLevel(), -1);
    EXPECT_EQ(village().ShipyardLevel(), -1);
    EXPECT_EQ(Read(VillageFileName),
              "{\n  \"$id\": \"1\",\n  \"$type\": \"std.vector`1[[IVillageMember, Atoll]], Std\",\n  \"$values\": []\n}");
}

TEST_F(VillageTest, RecreateGivesTheFirstStartAgainShowingNothing) {
    // Made visible first, so Recreate has to reset the flag and the new members carry no models.
    village().SetVisible(true);
    village().AddBuilding(2, BuildingType::Treasury);
    village().Recreate();
    EXPECT_FALSE(village().Visible());
    ASSERT_EQ(village().VillageMembers().size(), 2u);
    EXPECT_FALSE(village().VillageMembers()[0]->Visualization());
    EXPECT_EQ(village().TownHallLevel(), 0);
}

TEST_F(VillageTest, QueriesFollowMemberOrderAndLeaveRandomSquadsOut) {
    village().AddSquad(2, UnitType::Sailor);
    village().AddRandomizedSquad(4);
    village().AddBuilding(1, BuildingType::Wall);
    village().AddBuilding(0, BuildingType::Temple);
    EXPECT_EQ(village().Squads(), (std::vector<std::pair<UnitType, int>>{{UnitType::Sailor, 2}}));
    // Walls appear among the buildings, in the order they were added, not grouped apart.
    EXPECT_EQ(village().Buildings(), (std::vector<BuildingType>{BuildingType::TownHall, BuildingType::Shipyard,
                                                               BuildingType::Wall, BuildingType::Temple}));
    EXPECT_EQ(village().BuildingsAndLevels()[2], (std::pair<BuildingType, int>{BuildingType::Wall, 1}));
    EXPECT_EQ(village().WallsData().size(), 1u);
    EXPECT_EQ(village().SquadsData().size(), 1u);
}

TEST_F(VillageTest, SetMembersReplacesEveryMemberAndAWallTypeGoesToTheWallIndex) {
    auto squad = std::make_shared<Squad>(1, UnitType::Pirate);
    // Positions are set before the call, since SetMembers indexes the members by them.
    squad->SetPosition({1, 1});
    auto wall = Building::CreateBuilding(0, BuildingType::Wall);
    wall->SetPosition({3, 0});
    int added = 0;
    village().OnMemberAdded.Add([&](const Village::Member&) { ++added; });
    village().SetMembers({squad, wall});
    EXPECT_EQ(added, 2);
    EXPECT_EQ(village().VillageMembers().size(), 2u);
    EXPECT_TRUE(village().PosToWall().contains({3, 0}));
    EXPECT_TRUE(village().PosToMember().contains({1, 1}));
}

TEST_F(VillageTest, VisibleShowsAndHidesEveryModelAndNewMembersFollowIt) {
    village().SetVisible(true);
    for (const auto& member : village().VillageMembers()) EXPECT_TRUE(member->Visualization());
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    EXPECT_TRUE(treasury->Visualization());
    village().SetVisible(false);
    for (const auto& member : village().VillageMembers()) EXPECT_FALSE(member->Visualization());
    // Added while the village is hidden, so it gets no model.
    EXPECT_FALSE(village().AddBuilding(0, BuildingType::Workshop)->Visualization());
}

}  // namespace
}  // namespace village_test
