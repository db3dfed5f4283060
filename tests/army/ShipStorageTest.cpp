// The fleet: its default, the ship count that follows the shipyard, and the shelf operations.
#include "tests/army/ArmyFixture.h"

#include <stdexcept>

#include "village/Village.h"
#include "village/VillageUpgrades.h"

namespace army_test {
namespace {

constexpr UnitAndLevel Pirate(int level) { return {UnitType::Pirate, level}; }
constexpr UnitAndLevel Raider(int level) { return {UnitType::Raider, level}; }

// Booting in SetUp gives the tests a running storage before their first line. They act on ships in
// memory through the storage and read the result back from the file, so a change that was made but
// not written shows up as a difference between the two.
class ShipStorageTest : public ArmyFixture {
protected:
    void SetUp() override {
        ArmyFixture::SetUp();
        Boot();
    }
    // Decodes Shelves.bson into new Ship objects, so what it returns is the state last written and
    // shares nothing with the ships the storage holds.
    ShipStorage::ShipList FileShips() const {
        return Utility::BsonUtility::FromFiles<ShipStorage::ShipList>("Shelves", ".bson");
    }
    // Counts writes of the file and OnSave raises while it lives.
    struct Writes {
        // Both lambdas capture this, so the counter has to stay where it was built while it is
        // subscribed. Subscribing in the constructor means that writes made earlier in a test are
        // not counted.
        explicit Writes(ShipStorage& storage) : storage_(storage) {
            fileToken = ShipStorage::Ships().OnSaved().Add([this] { ++file; });
            saveToken = storage.OnSave().Add([this] { ++saves; });
        }
        // Unsubscribes from the same two events. Without it, a later save would call a lambda
        // whose object has left scope.
        ~Writes() {
            ShipStorage::Ships().OnSaved().Remove(fileToken);
            storage_.OnSave().Remove(saveToken);
        }
        int file = 0;
        int saves = 0;
        engine::EventToken fileToken, saveToken;
        ShipStorage& storage_;
    };
};

// With no saved shelf the storage makes ship 0 itself: six slots, level 0, a level 0 pirate in
// slot 0. An index outside the list throws out_of_range on both sides instead of giving a null
// ship.
TEST_F(ShipStorageTest, AFreshInstallHasOneShipWithAPirateInSlotZero) {
    ASSERT_EQ(storage->ShipsCount(), 1);
    const auto ship = storage->GetShip(0);
    EXPECT_EQ(ship->MaxCount(), 6);
    EXPECT_EQ(ship->Level(), 0);
    EXPECT_EQ(ship->SquadsCount(), 1);
    EXPECT_EQ(ship->GetUnit(0), Pirate(0));
    EXPECT_EQ(storage->GetUnitAndLevels(), std::vector<UnitAndLevel>{Pirate(0)});
    EXPECT_THROW(storage->GetShip(1), std::out_of_range);
    EXPECT_THROW(storage->GetShip(-1), std::out_of_range);
}

// The count becomes the larger of the ships held and shipyard level + 1. Level 2 gives 3, so two
// are added to the first one; going back to level 0 asks for 1 and the 3 stay. Level -1 stands for
// no shipyard and asks for 0, yet the first ship is kept.
TEST_F(ShipStorageTest, ShipsFollowTheShipyardAndAreOnlyAppended) {
    struct Case {
        const char* name;
        int shipyardLevel;
        int ships;
        int added;
    };
    // The rows share one storage and run in order, so each starts from the ships the row before it
    // left. Moving "again" or "back to 0" ahead of "level 2" would change their expected counts.
    const Case cases[] = {
        {"no shipyard", -1, 1, 0}, {"level 0", 0, 1, 0}, {"level 2", 2, 3, 2}, {"again", 2, 3, 0}, {"back to 0", 0, 3, 0},
    };
    // Kept to compare by identity after the loop: growing the fleet must leave this very object in
    // place, because other code may be holding it.
    const auto first = storage->GetShip(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int added = 0;
        const auto token = storage->OnShipAdded.Add([&] { ++added; });
        Writes writes(*storage);
        storage->UpdateShipsCount(c.shipyardLevel);
        // The listener refers to the added counter of this pass, so it has to be gone before the
        // next row starts.
        storage->OnShipAdded.Remove(token);
        EXPECT_EQ(storage->ShipsCount(), c.ships);
        EXPECT_EQ(added, c.added);
        // The rule writes the file once per call, even when it adds no ship, and does so without
        // raising OnSave. A listener of OnSave therefore does not hear of ships added here, while
        // SwapSlots does raise it.
        EXPECT_EQ(writes.file, 1);
        EXPECT_EQ(writes.saves, 0);
        EXPECT_EQ(FileShips().size(), static_cast<std::size_t>(c.ships));
    }
    EXPECT_EQ(storage->GetShip(0), first);
    EXPECT_EQ(first->GetUnit(0), Pirate(0));
    // Appended ships have six slots but no squad; the starting pirate belongs to the first ship
    // alone.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(storage->GetShip(i)->MaxCount(), 6);
        EXPECT_EQ(storage->GetShip(i)->SquadsCount(), 0);
    }
}

// The rule runs from two places: the upgrade event while the storage is enabled, and enabling
// itself. Shipyard levels 2 and 3 therefore lead to 3 and 4 ships.
TEST_F(ShipStorageTest, EveryFinishedUpgradeRecountsWhileTheStorageIsEnabled) {
    std::shared_ptr<Building> shipyard;
    for (auto& building : PlayerVillage().BuildingsData())
        if (building->BuildingType() == BuildingType::Shipyard) shipyard = building;
    ASSERT_TRUE(shipyard);
    ASSERT_EQ(storage->ShipsCount(), 1);  // the first start's shipyard is at level 0
    auto upgrades = Scriptables::GetScriptable<VillageUpgrades>();
    int added = 0;
    storage->OnShipAdded.Add([&] { ++added; });

    // The level is set before the event is raised because the recount reads it at that moment: 2 +
    // 1 = 3 ships, two of them new.
    shipyard->SetLevel(2);
    upgrades->OnMemberUpgraded.Invoke(shipyard);  // the member upgraded is not looked at
    EXPECT_EQ(storage->ShipsCount(), 3);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(FileShips().size(), 3u);

    // Disabling drops the subscription, so the upgrade to level 3 goes unnoticed and the fleet
    // stays at 3 until the storage is enabled again.
    storage->SetEnabled(false);
    shipyard->SetLevel(3);
    upgrades->OnMemberUpgraded.Invoke(shipyard);
    EXPECT_EQ(storage->ShipsCount(), 3);
    storage->SetEnabled(true);  // enabling runs the rule at once
    EXPECT_EQ(storage->ShipsCount(), 4);
    // The fleet already has the 4 ships that level 3 asks for, so this event adds none and the
    // total stays at 2 + 1.
    upgrades->OnMemberUpgraded.Invoke(shipyard);
    EXPECT_EQ(added, 3);  // subscribed again, once
}

// An exception from an OnShipAdded listener does not leave UpdateShipsCount. It is logged once as
// an exception, the new ship stays, and the file is still written with both ships.
TEST_F(ShipStorageTest, AThrowingListenerIsLoggedAndTheRuleStillWrites) {
    int calls = 0;
    storage->OnShipAdded.Add([&] {
        ++calls;
        throw std::runtime_error("listener broke");
    });
    storage->UpdateShipsCount(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FileShips().size(), 2u);
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 1);
}

// Level 3 asks for 4 ships, so three are appended. The comparisons are between ship pointers: if
// two places shared one object, a squad put on one ship would appear on the other.
TEST_F(ShipStorageTest, ShipsAppendedLaterAreNewObjectsAndTheHeldOnesStay) {
    const auto first = storage->GetShip(0);
    storage->UpdateShipsCount(3);
    EXPECT_EQ(storage->GetShip(0), first);
    EXPECT_NE(storage->GetShip(1), storage->GetShip(2));
}

// The squads are set in another order than the one expected, so a list in order of insertion would
// fail. Reading goes ship 0 slot 0, ship 0 slot 5, ship 1 slot 0, ship 1 slot 4, and empty slots
// are left out.
TEST_F(ShipStorageTest, SquadsOfAllShipsInShipThenSlotOrder) {
    storage->UpdateShipsCount(1);
    ShipAt(1).SetUnit(Raider(1), 4);
    ShipAt(1).SetUnit(Raider(2), 0);
    ShipAt(0).SetUnit(Pirate(3), 5);
    EXPECT_EQ(storage->GetUnitAndLevels(), (std::vector<UnitAndLevel>{Pirate(0), Pirate(3), Raider(2), Raider(1)}));
}

// The arguments are source ship and slot, target ship and slot, and the squad the caller expects
// in the source. An empty target makes it a move, a filled one an exchange.
TEST_F(ShipStorageTest, SwapSlotsMovesOrExchangesAndWritesOnce) {
    storage->UpdateShipsCount(1);
    ShipAt(0).SetUnit(Raider(2), 2);
    {
        Writes writes(*storage);
        // Two ships change here, but they live in one file, so one write and one OnSave cover
        // both.
        ASSERT_TRUE(storage->SwapSlots(0, 2, 1, 5, Raider(2)));
        EXPECT_EQ(writes.file, 1);
        EXPECT_EQ(writes.saves, 1);
    }
    EXPECT_EQ(ShipAt(0).GetUnit(2), std::nullopt);
    EXPECT_EQ(ShipAt(1).GetUnit(5), Raider(2));

    ShipAt(0).SetUnit(Raider(3), 4);
    // Source and target may be slots of the same ship. Slot 0 holds the starting pirate, which
    // goes back to slot 4 instead of being overwritten.
    ASSERT_TRUE(storage->SwapSlots(0, 4, 0, 0, Raider(3)));
    EXPECT_EQ(ShipAt(0).GetUnit(0), Raider(3));
    EXPECT_EQ(ShipAt(0).GetUnit(4), Pirate(0));
    EXPECT_EQ(FileShips().at(0)->GetUnit(4), Pirate(0));
}

// The squad passed in is a check against stale input: if the slot no longer holds exactly that
// unit and level, the action returns false. The same answer covers bad slots, missing ships, a
// swap onto itself and the top level.
TEST_F(ShipStorageTest, RefusedShelfActionsChangeNothing) {
    storage->UpdateShipsCount(1);
    ShipAt(0).SetUnit(Raider(2), 2);
    ShipAt(0).SetUnit(Raider(9), 3);
    // 2000 cards would cover even the 1024 that a step from level 9 would cost by the doubling
    // price, so lack of cards cannot be what refuses the upgrades in the table.
    cards->AddCard(UnitType::Raider, 2000);
    // The squads and cards were set up in memory. Writing them before the snapshot makes the later
    // comparison start from files that match it.
    SaveStores();
    const auto before = Files();
    struct Case {
        const char* name;
        bool acted;
    };
    // The calls run while the array is being filled, from top to bottom, on the same storage. The
    // acted field holds what a call returned, not an expected value, and one action that went
    // through would alter the state for the rows below it.
    const Case cases[] = {
        {"swap of a squad no longer there", storage->SwapSlots(0, 2, 1, 0, Raider(1))},
        {"swap from an empty slot", storage->SwapSlots(0, 1, 1, 0, Raider(2))},
        {"swap onto slot 6", storage->SwapSlots(0, 2, 1, 6, Raider(2))},
        {"swap onto slot -1", storage->SwapSlots(0, 2, 1, -1, Raider(2))},
        {"swap onto a missing ship", storage->SwapSlots(0, 2, 2, 0, Raider(2))},
        {"swap onto itself", storage->SwapSlots(0, 2, 0, 2, Raider(2))},
        {"upgrade at level 9", storage->UpgradeSquad(0, 3, Raider(9), *cards)},
        {"upgrade of another squad", storage->UpgradeSquad(0, 2, Raider(3), *cards)},
        {"dismantle of another squad", storage->DismantleSquad(0, 2, Raider(1), *cards)},
        {"drop of an empty slot", storage->DropSquadOnCards(0, 1, Raider(2), *cards)},
        {"drop from slot 6", storage->DropSquadOnCards(0, 6, Raider(2), *cards)},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.acted) << c.name;
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(cards->GetCount(UnitType::Raider), 2000);
    EXPECT_TRUE(provider->squads.empty());

    // Now the squad matches and its level can rise, so the price alone refuses it: a step from
    // level 2 costs 8 and 3 are held. The squad must keep its level in that case.
    CardMap()[UnitType::Raider] = 3;
    EXPECT_FALSE(storage->UpgradeSquad(0, 2, Raider(2), *cards));  // 8 are needed
    EXPECT_EQ(ShipAt(0).GetUnit(2), Raider(2));
}

// A step from level n costs 2 to the power n + 1, so level 4 takes 32 of the 40 cards and leaves
// 8. The record names level 4, the level before the step, whereas an upgrade in the barracks
// reports the level after it.
TEST_F(ShipStorageTest, UpgradeTakesTheStepsCardsAndReportsTheOldLevel) {
    ShipAt(0).SetUnit(Raider(4), 1);
    cards->AddCard(UnitType::Raider, 40);
    std::vector<std::string> writes;
    CardCollectionController::UnitsCards()->OnSaved.Add([&] { writes.push_back("AllCards"); });
    ShipStorage::Ships().OnSaved().Add([&] { writes.push_back("Shelves"); });
    ASSERT_TRUE(storage->UpgradeSquad(0, 1, Raider(4), *cards));
    EXPECT_EQ(ShipAt(0).GetUnit(1), Raider(5));
    EXPECT_EQ(cards->GetCount(UnitType::Raider), 8);
    // The shelf is written before the cards. Stopping between the two writes leaves a raised squad
    // with its cards unspent on disk, not cards spent for nothing.
    EXPECT_EQ(writes, (std::vector<std::string>{"Shelves", "AllCards"}));
    EXPECT_EQ(provider->squads, std::vector<std::string>{"Upgrade units Raider.4"});
}

// A squad of level n gives back 2 to the power n + 1, less 1: level 2 returns 1 + 2 + 4 = 7 cards.
// Both calls share that result, but DropSquadOnCards sends no record and DismantleSquad does.
TEST_F(ShipStorageTest, DismantlingGivesBackEveryCardAndOnlyThePopupReports) {
    ShipAt(0).SetUnit(Raider(2), 1);
    ShipAt(0).SetUnit(Raider(2), 2);
    std::vector<std::string> writes;
    CardCollectionController::UnitsCards()->OnSaved.Add([&] { writes.push_back("AllCards"); });
    ShipStorage::Ships().OnSaved().Add([&] { writes.push_back("Shelves"); });

    ASSERT_TRUE(storage->DropSquadOnCards(0, 1, Raider(2), *cards));
    EXPECT_EQ(cards->GetCount(UnitType::Raider), 7);
    EXPECT_EQ(ShipAt(0).GetUnit(1), std::nullopt);
    EXPECT_TRUE(provider->squads.empty());

    ASSERT_TRUE(storage->DismantleSquad(0, 2, Raider(2), *cards));
    // 7 from the drop and 7 from this call.
    EXPECT_EQ(cards->GetCount(UnitType::Raider), 14);
    EXPECT_EQ(FileShips().at(0)->SquadsCount(), 1);
    EXPECT_EQ(provider->squads, std::vector<std::string>{"Disassemble units Raider.2"});
    // The order is the reverse of an upgrade: the refund is on disk before the squad leaves the
    // shelf file, so stopping in between does not lose the squad's value.
    EXPECT_EQ(writes, (std::vector<std::string>{"AllCards", "Shelves", "AllCards", "Shelves"}));
}

// Derives straight from the fixture so that no game is booted in SetUp; the test has to choose its
// settings first.
class ShipStorageWithoutVillageTest : public ArmyFixture {};

TEST_F(ShipStorageWithoutVillageTest, TheRuleAddsNoShipButStillWrites) {
    // Has to be set before Boot, which builds the game from it.
    withVillage = false;
    Boot();
    // A second storage on its own object is enabled as it is added, so it runs the rule by itself
    // and logs its own error.
    auto& other = engine::GameObject::Create("Other").AddComponent<ShipStorage>();
    EXPECT_EQ(other.ShipsCount(), 1);
    EXPECT_TRUE(Read("Shelves.bson").has_value());
    int noVillage = 0;
    // rfind with position 0 matches at the start of the message alone, so this counts the messages
    // with that prefix, whatever follows it.
    for (const auto& error : Errors()) noVillage += error.rfind("[ShipStorage] There is no player village", 0) == 0;
    EXPECT_EQ(noVillage, 2);  // one for each storage enabled
}

}  // namespace
}  // namespace army_test
