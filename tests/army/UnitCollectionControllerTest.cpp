// The barracks: sorting, upgrades and dismantling by index and shown value, the saved list
// followed by every enabled list, and squads dropped on a shelf slot.
#include "tests/army/ArmyFixture.h"

#include "village/Squad.h"
#include "village/Village.h"

namespace army_test {
namespace {

using Squads = std::vector<UnitAndLevel>;

constexpr UnitAndLevel Pirate(int level) { return {UnitType::Pirate, level}; }
constexpr UnitAndLevel Buccaneer(int level) { return {UnitType::Buccaneer, level}; }
constexpr UnitAndLevel Sailor(int level) { return {UnitType::Sailor, level}; }

// Tests set the barracks through Hold, act through the controller, and compare three things: the
// list in memory, the list in the file, and the records sent to the provider.
class UnitCollectionControllerTest : public ArmyFixture {
protected:
    void SetUp() override {
        ArmyFixture::SetUp();
        Boot();
    }
    // Reads the saved file and not the list in memory. The two can differ in order, because a sort
    // is not written by itself.
    Squads FileSquads() const { return Utility::BsonUtility::FromFiles<Squads>("AllUnits", ".bson"); }
    // Replaces the list and writes it. The write also raises the saved event, so an enabled
    // controller rebuilds its shown list as a side effect.
    void Hold(Squads squads) {
        Barracks() = std::move(squads);
        UnitCollectionController::UnitCollection().Save();
    }
};

// The buccaneer comes ahead of the pirates although its level is lower than one of theirs: the
// unit decides first, and within one unit the higher level leads.
TEST_F(UnitCollectionControllerTest, SortsByUnitThenLevelDownKeepingEqualSquadsInOrder) {
    Hold({Pirate(0), Buccaneer(2), Pirate(3)});
    barracks->SortCards();
    EXPECT_EQ(Barracks(), (Squads{Buccaneer(2), Pirate(3), Pirate(0)}));
    // The sort is not written; the next save writes it.
    EXPECT_EQ(FileSquads(), (Squads{Pirate(0), Buccaneer(2), Pirate(3)}));
}

// The file has the new squad at the end while memory has it sorted to the front, which shows that
// the save happens before the sort.
TEST_F(UnitCollectionControllerTest, AddUnitAppendsSavesSortsAndReports) {
    Hold({Pirate(0)});
    std::vector<UnitType> raised;
    barracks->OnUnitAddInBarracks.Add([&](UnitType type) { raised.push_back(type); });
    barracks->AddUnit(Buccaneer(1));
    EXPECT_EQ(Barracks(), (Squads{Buccaneer(1), Pirate(0)}));
    EXPECT_EQ(FileSquads(), (Squads{Pirate(0), Buccaneer(1)}));
    EXPECT_EQ(raised, std::vector<UnitType>{UnitType::Buccaneer});
    EXPECT_EQ(Fired("Units dragged to barracks"), 1);

    // Levels run from 0 to 9, and 42 is not a known unit type. Each bad squad logs one error and
    // is left out of the list.
    for (const UnitAndLevel bad : {Pirate(10), Pirate(-1), UnitAndLevel(static_cast<UnitType>(42), 0)})
        barracks->AddUnit(bad);
    EXPECT_EQ(Barracks().size(), 2u);
    EXPECT_EQ(Errors().size(), 3u);
}

// The caller passes a position and the squad it saw there, and both must still agree with the
// list. The step from level n costs 2 to the power n + 1 cards.
TEST_F(UnitCollectionControllerTest, UpgradeTakesTheCardsOfTheStepWhileTheSquadIsShown) {
    struct Case {
        const char* name;
        Squads held;
        int index;
        UnitAndLevel shown;
        int cardsHeld;
        bool upgrades;
        int cardsLeft;
    };
    // Level 3 costs 16, so 15 cards are refused and 16 leave 0; level 0 costs 2, so 3 leave 1. At
    // level 9 the 1024 cards would match the next price, which leaves the top level as the reason
    // for refusal. Index 2 in a list of two is one past the end.
    const Case cases[] = {
        {"level 3 with 15 cards", {Pirate(3)}, 0, Pirate(3), 15, false, 15},
        {"level 3 with 16 cards", {Pirate(3)}, 0, Pirate(3), 16, true, 0},
        {"level 0 with 3 cards", {Pirate(0)}, 0, Pirate(0), 3, true, 1},
        {"level 9 with 1024 cards", {Pirate(9)}, 0, Pirate(9), 1024, false, 1024},
        {"stale index", {Pirate(1), Pirate(0)}, 2, Pirate(0), 100, false, 100},
        {"negative index", {Pirate(0)}, -1, Pirate(0), 100, false, 100},
        {"another squad at the index", {Pirate(1), Pirate(0)}, 0, Pirate(0), 100, false, 100},
        {"shown level 10", {Pirate(9)}, 0, Pirate(10), 5000, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.held);
        // AddCard adds to what is held, so the cards of the row before have to go first.
        CardMap().clear();
        cards->AddCard(UnitType::Pirate, c.cardsHeld);
        const auto before = Files();
        // The records pile up over the rows, so the check is on the difference.
        const int records = Fired("Upgrade units");

        EXPECT_EQ(barracks->UpgradeSquad(c.index, c.shown), c.upgrades);

        EXPECT_EQ(cards->GetCount(UnitType::Pirate), c.cardsLeft);
        if (c.upgrades) {
            Squads raised = c.held;
            // Reached for the rows that upgrade, where the index is inside the list; the negative
            // and stale ones take the other branch.
            raised[static_cast<std::size_t>(c.index)] = UnitAndLevel(c.shown.unitType, c.shown.level + 1);
            EXPECT_EQ(Barracks(), raised);
            EXPECT_EQ(FileSquads(), raised);
            EXPECT_EQ(Fired("Upgrade units"), records + 1);
        } else {
            EXPECT_EQ(Barracks(), c.held);
            EXPECT_EQ(Files(), before);
            EXPECT_EQ(Fired("Upgrade units"), records);
        }
    }
}

// The barracks upgrade from level 3 reports level 4, the new one. Dismantling reports the level
// the squad had, and adding reports the level it arrived with.
TEST_F(UnitCollectionControllerTest, RecordsCarryTheLevelsTheyName) {
    Hold({Pirate(3), Sailor(2)});
    cards->AddCard(UnitType::Pirate, 16);
    ASSERT_TRUE(barracks->UpgradeSquad(0, Pirate(3)));
    ASSERT_TRUE(barracks->DisposeUnit(Sailor(2)));
    barracks->AddUnit(Buccaneer(5));
    EXPECT_EQ(provider->squads, (std::vector<std::string>{"Upgrade units Pirate.4", "Disassemble units Sailor.2",
                                                          "Units dragged to barracks Buccaneer.5"}));
}

// The refund is the card for the squad itself plus each step paid: 1 at level 0, 1 + 2 + 4 = 7 at
// level 2, and 2 to the power 10, less 1, at level 9.
TEST_F(UnitCollectionControllerTest, DisposeGivesBackEveryCardPaid) {
    const std::pair<int, int> refunds[] = {{0, 1}, {2, 7}, {9, 1023}};
    for (const auto& [level, refund] : refunds) {
        SCOPED_TRACE(level);
        Hold({Pirate(level)});
        CardMap().clear();
        ASSERT_TRUE(barracks->DisposeUnit(Pirate(level)));
        EXPECT_EQ(cards->GetCount(UnitType::Pirate), refund);
        EXPECT_TRUE(Barracks().empty());
        EXPECT_TRUE(FileSquads().empty());
    }
    EXPECT_EQ(Fired("Disassemble units"), 3);
}

// Squads have no identity beyond unit and level, so equal ones are interchangeable and one is
// removed per call. A level 1 squad returns 1 + 2 = 3 cards, and the refused second call leaves
// that number alone.
TEST_F(UnitCollectionControllerTest, DisposeTakesOneOfTwoEqualSquadsAndNothingThatIsNotHeld) {
    Hold({Pirate(1), Pirate(1)});
    ASSERT_TRUE(barracks->DisposeUnit(Pirate(1)));
    EXPECT_EQ(Barracks(), Squads{Pirate(1)});
    const auto before = Files();
    EXPECT_FALSE(barracks->DisposeUnit(Pirate(2)));
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 3);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Fired("Disassemble units"), 1);
}

// The reverse of one upgrade: going from level 3 to 2 returns the 8 cards that the step from 2 to
// 3 costs. It needs a matching index and squad as UpgradeSquad does, stops at level 0, and sends
// neither the upgrade nor the dismantle record.
TEST_F(UnitCollectionControllerTest, DowngradePaysBackTheLastStep) {
    Hold({Pirate(3), Sailor(0)});
    ASSERT_TRUE(barracks->DowngradeUnit(0, Pirate(3)));
    EXPECT_EQ(Barracks(), (Squads{Pirate(2), Sailor(0)}));
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 8);
    EXPECT_EQ(FileSquads(), Barracks());

    const auto before = Files();
    EXPECT_FALSE(barracks->DowngradeUnit(1, Sailor(0)));  // level 0
    EXPECT_FALSE(barracks->DowngradeUnit(1, Pirate(2)));  // another squad there
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Fired("Upgrade units") + Fired("Disassemble units"), 0);
}

// The controller listens to the store's saved event while it is enabled. A save made while it is
// disabled is missed, so enabling rebuilds the list at once and sorts it.
TEST_F(UnitCollectionControllerTest, EveryEnabledListFollowsSavesAndAShownListRebuildsSorted) {
    int rebuilds = 0;
    barracks->OnCardListChanged.Add([&] { ++rebuilds; });
    Hold({Pirate(0)});
    EXPECT_EQ(rebuilds, 1);

    barracks->SetEnabled(false);
    Hold({Pirate(0), Buccaneer(1)});
    EXPECT_EQ(rebuilds, 1);

    barracks->SetEnabled(true);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(Barracks(), (Squads{Buccaneer(1), Pirate(0)}));
    UnitCollectionController::UnitCollection().Save();
    EXPECT_EQ(rebuilds, 3);  // subscribed again, once

    // The shown positions after the rebuild name the right squad.
    cards->AddCard(UnitType::Pirate, 2);
    // After the sort the buccaneer is at position 0, so the pirate's old position is refused and
    // costs nothing. The 2 cards are still there for the call with position 1, which is exactly
    // the price from level 0.
    EXPECT_FALSE(barracks->UpgradeSquad(0, Pirate(0)));
    EXPECT_TRUE(barracks->UpgradeSquad(1, Pirate(0)));
    EXPECT_EQ(Barracks(), (Squads{Buccaneer(1), Pirate(1)}));
}

// The first count ignores the level, the second needs unit and level to match; a squad that is not
// held gives 0.
TEST_F(UnitCollectionControllerTest, CountsByTypeAndByValue) {
    Hold({Pirate(0), Pirate(0), Pirate(2), Sailor(0)});
    EXPECT_EQ(barracks->GetUnitTypeCount(UnitType::Pirate), 3);
    EXPECT_EQ(barracks->GetUnitAndLevelCount(Pirate(0)), 2);
    EXPECT_EQ(barracks->GetUnitAndLevelCount(Pirate(5)), 0);
}

// With no occupant to send back, the squad leaves the barracks in memory and on disk, and a single
// shelf record is sent.
TEST_F(UnitCollectionControllerTest, SquadOntoAnEmptySlotLeavesTheBarracks) {
    Hold({Sailor(2), Pirate(1)});
    ASSERT_TRUE(barracks->TrySetToShip(Pirate(1), 0, 4));
    EXPECT_EQ(ShipAt(0).GetUnit(4), Pirate(1));
    EXPECT_EQ(Barracks(), Squads{Sailor(2)});
    EXPECT_EQ(FileSquads(), Squads{Sailor(2)});
    EXPECT_EQ(Fired("Units dragged to shelf"), 1);
    EXPECT_EQ(Fired("Units dragged to barracks"), 0);
}

// The listeners note the state at each write, which makes the order visible. The occupant is added
// to the barracks and saved before the dragged squad is removed.
TEST_F(UnitCollectionControllerTest, SquadOntoAFilledSlotSendsTheOccupantToTheBarracksFirst) {
    Hold({Pirate(1)});
    ShipAt(0).SetUnit(Sailor(3), 2);
    std::vector<Squads> barracksWrites;
    std::vector<std::optional<UnitAndLevel>> shelfAtWrites;
    UnitCollectionController::UnitCollection().OnSaved().Add([&] { barracksWrites.push_back(FileSquads()); });
    // Records the slot as it is in memory when the shelf is written. The single entry shows one
    // shelf write, made after the new squad was already in place.
    ShipStorage::Ships().OnSaved().Add([&] { shelfAtWrites.push_back(ShipAt(0).GetUnit(2)); });

    ASSERT_TRUE(barracks->TrySetToShip(Pirate(1), 0, 2));

    EXPECT_EQ(ShipAt(0).GetUnit(2), Pirate(1));
    EXPECT_EQ(Barracks(), Squads{Sailor(3)});
    // Both squads are in the barracks file before the shelf is written.
    ASSERT_EQ(barracksWrites.size(), 2u);
    // At this point the old occupant has been saved in the barracks, so replacing it on the shelf
    // cannot lose it. The second write then takes out the pirate.
    EXPECT_EQ(barracksWrites[0], (Squads{Pirate(1), Sailor(3)}));
    EXPECT_EQ(barracksWrites[1], Squads{Sailor(3)});
    EXPECT_EQ(shelfAtWrites, std::vector<std::optional<UnitAndLevel>>{Pirate(1)});
    EXPECT_EQ(Fired("Units dragged to barracks"), 1);
}

// The squad must be held, its level must be at most 9, and the ship and slot must exist. The
// checks come before the first change, so a refusal sends no record and leaves both stores as they
// were.
TEST_F(UnitCollectionControllerTest, RefusedShelfDropsChangeNothing) {
    struct Case {
        const char* name;
        UnitAndLevel squad;
        int ship;
        int slot;
    };
    const Case cases[] = {
        {"not in the barracks", Pirate(2), 0, 1}, {"slot -1", Pirate(1), 0, -1}, {"slot 6", Pirate(1), 0, 6},
        {"no such ship", Pirate(1), 3, 1},        {"level 10", Pirate(10), 0, 1},
    };
    Hold({Pirate(1)});
    // The shelf is written along with the barracks before the snapshot, so the comparison covers
    // both files.
    ShipStorage::Ships().Save();
    const auto before = Files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(barracks->TrySetToShip(c.squad, c.ship, c.slot));
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(Barracks(), Squads{Pirate(1)});
    }
    EXPECT_EQ(provider->names.size(), 0u);
}

// TrySetToVillage takes no position: the village picks the place, and the call fails when there is
// none left. The squad leaves the barracks once it has become a village member.
TEST_F(UnitCollectionControllerTest, SquadIntoTheVillageTakesItsFirstFreePlace) {
    Hold({Sailor(2), Pirate(1)});
    const auto members = PlayerVillage().VillageMembers().size();
    ASSERT_TRUE(barracks->TrySetToVillage(Pirate(1)));
    ASSERT_EQ(PlayerVillage().VillageMembers().size(), members + 1);
    // The new member is appended last, so it is found at the back; the cast also proves that it is
    // a squad and not a building.
    const auto squad = std::dynamic_pointer_cast<Squad>(PlayerVillage().VillageMembers().back());
    ASSERT_TRUE(squad);
    EXPECT_EQ(squad->Level(), 1);
    EXPECT_EQ(Barracks(), Squads{Sailor(2)});
    EXPECT_EQ(FileSquads(), Squads{Sailor(2)});
    EXPECT_EQ(provider->squads, std::vector<std::string>{"Units dragged to village Pirate.1"});

    const auto before = Files();
    EXPECT_FALSE(barracks->TrySetToVillage(Pirate(1)));  // no longer in the barracks
    // Level 12 is above the top level of 9, and no such squad is held either.
    EXPECT_FALSE(barracks->TrySetToVillage(Sailor(12)));
    // Receives the free place found by the loop below. The value itself is not used; the loop
    // fills the village with militia until no place is left.
    engine::Vector3 place;
    while (PlayerVillage().FreeMemberPlace(place)) PlayerVillage().AddSquad(0, UnitType::Militia);
    // Sailor 2 is in the barracks and has a valid level, so the lack of room is what refuses it,
    // and it must still be held afterwards.
    EXPECT_FALSE(barracks->TrySetToVillage(Sailor(2)));  // the village is full
    EXPECT_EQ(Barracks(), Squads{Sailor(2)});
    EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace army_test
