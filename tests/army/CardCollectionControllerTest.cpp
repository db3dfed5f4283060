// The card store: counts, adding and taking cards, and a card dropped on a shelf slot.
#include "tests/army/ArmyFixture.h"

#include "foundation/tutorial/TutorialExecutor.h"

namespace army_test {
namespace {

// Drives the card store through its own calls and checks a count in up to three places: what
// GetCount returns, the map in memory and the saved AllCards file. SetUp boots only after the base
// fixture is ready, so each test body starts with a usable store and shelf storage. A test that
// calls Boot a second time plays a restart.
class CardCollectionControllerTest : public ArmyFixture {
protected:
    void SetUp() override {
        ArmyFixture::SetUp();
        Boot();
    }
};

TEST_F(CardCollectionControllerTest, CountsTypesAndCards) {
    cards->AddCard(UnitType::Pirate, 5);
    cards->AddCard(UnitType::Raider, 1);
    // CardsCount counts unit types, not cards: 5 Pirates and 1 Raider give 2, not 6.
    EXPECT_EQ(cards->CardsCount(), 2);
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 5);
    EXPECT_EQ(cards->GetCount(UnitType::Sailor), 0);

    // A removal is all or nothing, so asking for 6 of 5 leaves all 5. Taking exactly 5 must erase
    // the key instead of leaving it at 0, which brings the type count from 2 to 1.
    EXPECT_FALSE(cards->RemoveCard(UnitType::Pirate, 6));
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 5);
    EXPECT_TRUE(cards->RemoveCard(UnitType::Pirate, 5));
    EXPECT_FALSE(CardMap().contains(UnitType::Pirate));
    EXPECT_EQ(cards->CardsCount(), 1);
}

TEST_F(CardCollectionControllerTest, AddCardSavesAndRaisesWithTheCount) {
    std::vector<int> raised;
    cards->OnCardAdded.Add([&](int count) { raised.push_back(count); });
    cards->AddCard(UnitType::Militia, 3);
    cards->AddCard(UnitType::Militia, 2);
    // The event carries the amount of that one call, 3 and then 2, while the file holds the sum,
    // 5. The test saves nothing itself, so the write has to come from AddCard.
    EXPECT_EQ(raised, (std::vector<int>{3, 2}));
    const auto file = Utility::BsonUtility::FromFiles<PlayerData::Cards>("AllCards", ".bson");
    EXPECT_EQ(file.at(UnitType::Militia), 5);
}

TEST_F(CardCollectionControllerTest, NonPositiveCountsAreRefusedWithoutAnyChange) {
    cards->AddCard(UnitType::Pirate, 4);
    // Taken after the valid add, so that its own write does not show up as a difference later.
    const auto before = Files();
    int raised = 0;
    cards->OnCardAdded.Add([&](int) { ++raised; });
    const int counts[] = {0, -1, -100};
    for (int count : counts) {
        SCOPED_TRACE(count);
        cards->AddCard(UnitType::Pirate, count);
        EXPECT_FALSE(cards->RemoveCard(UnitType::Pirate, count));
    }
    cards->AddCard(static_cast<UnitType>(99), 3);
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 4);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Files(), before);
    // Three counts, each refused by AddCard and by RemoveCard, log six errors, and the unknown
    // unit type adds the seventh.
    EXPECT_EQ(Errors().size(), 7u) << ::testing::PrintToString(Errors());
}

TEST_F(CardCollectionControllerTest, ClearCollectionIsLostWithoutASave) {
    cards->AddCard(UnitType::Pirate, 5);
    // Clearing touches only the map in memory. The file keeps its 5 Pirates, and the second Boot
    // brings them back.
    cards->ClearCollection();
    EXPECT_EQ(cards->CardsCount(), 0);
    EXPECT_EQ(Utility::BsonUtility::FromFiles<PlayerData::Cards>("AllCards", ".bson").at(UnitType::Pirate), 5);

    // A restart reads the file again.
    Boot();
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 5);
}

TEST_F(CardCollectionControllerTest, EnablingRegistersWithAnExistingTutorial) {
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<TutorialExecutor>();
    auto& screen = engine::GameObject::Create("Cards");
    // The tutorial has to exist before this line, because the link is expected as soon as the
    // component is added, with no frame run in between.
    auto& collection = screen.AddComponent<CardCollectionController>();
    EXPECT_EQ(tutorial.CardCollectionController.Get(), &collection);
}

// A card dropped on a slot: from the store, or already taken by its drag.
struct DropCase {
    const char* name;
    // When true, the drag has already taken the card out of the store and the drop must not take
    // another: 2 held stay 2. When false the drop takes it, so 3 become 2.
    bool cardTaken;
    int heldBefore;  // Pirate cards in the store when the drop lands
    int heldAfter;
};

TEST_F(CardCollectionControllerTest, CardOntoAnEmptySlotBecomesALevelZeroSquad) {
    const DropCase cases[] = {
        {"from the store", false, 3, 2},
        {"taken by the drag", true, 2, 2},
        {"the last card", false, 1, 0},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardMap().clear();
        if (c.heldBefore > 0) cards->AddCard(UnitType::Pirate, c.heldBefore);
        ShipAt(0).SetUnit(std::nullopt, 1);
        // Reported events pile up over the cases, so each case compares with the number it started
        // from.
        const int created = Fired("Unit created");
        int shelfSaves = 0;
        const auto token = storage->OnSave().Add([&] { ++shelfSaves; });

        ASSERT_TRUE(cards->SetCardToShip(UnitType::Pirate, 0, 1, c.cardTaken));

        // The handler refers to this pass's local counter, so it has to go before the pass ends.
        storage->OnSave().Remove(token);
        EXPECT_EQ(ShipAt(0).GetUnit(1), UnitAndLevel(UnitType::Pirate, 0));
        EXPECT_EQ(cards->GetCount(UnitType::Pirate), c.heldAfter);
        EXPECT_EQ(CardMap().contains(UnitType::Pirate), c.heldAfter > 0);
        EXPECT_EQ(shelfSaves, 1);
        EXPECT_EQ(Fired("Unit created"), created + 1);
        const auto shelves = Utility::BsonUtility::FromFiles<ShipStorage::ShipList>("Shelves", ".bson");
        EXPECT_EQ(shelves.at(0)->GetUnit(1), UnitAndLevel(UnitType::Pirate, 0));
        const auto file = Utility::BsonUtility::FromFiles<PlayerData::Cards>("AllCards", ".bson");
        // After the last card is used the file has no Pirate key, and at() would throw on it.
        EXPECT_EQ(file.contains(UnitType::Pirate) ? file.at(UnitType::Pirate) : 0, c.heldAfter);
    }
}

TEST_F(CardCollectionControllerTest, CardOntoAFilledSlotDismantlesTheSquadThere) {
    ShipAt(0).SetUnit(UnitAndLevel(UnitType::Raider, 2), 3);
    cards->AddCard(UnitType::Pirate, 1);
    // The displaced squad's cards reach the file before the shelf loses it.
    std::vector<std::string> writes;
    CardCollectionController::UnitsCards()->OnSaved.Add([&] { writes.push_back("AllCards"); });
    ShipStorage::Ships().OnSaved().Add([&] { writes.push_back("Shelves"); });

    ASSERT_TRUE(cards->SetCardToShip(UnitType::Pirate, 0, 3));

    EXPECT_EQ(ShipAt(0).GetUnit(3), UnitAndLevel(UnitType::Pirate, 0));
    EXPECT_EQ(cards->GetCount(UnitType::Raider), 7);
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 0);
    // The first write stores the 7 Raider cards, the second the changed shelf, the third the store
    // without the Pirate card. A stop after the first write leaves the Raiders both as cards and
    // as a squad, rather than losing them.
    EXPECT_EQ(writes, (std::vector<std::string>{"AllCards", "Shelves", "AllCards"}));
    EXPECT_EQ(Fired("Disassemble units"), 0);
}

TEST_F(CardCollectionControllerTest, RefusedDropsLeaveTheStoresAndFilesAsTheyWere) {
    struct Case {
        const char* name;
        int ship;
        int slot;
        int held;
    };
    // The ship has slots 0 to 5 and is the only one, at index 0, so these places lie just outside
    // either range. The last case has a valid place but nothing to drop.
    const Case cases[] = {
        {"slot -1", 0, -1, 3}, {"slot 6", 0, 6, 3}, {"ship -1", -1, 1, 3}, {"ship 1 of 1", 1, 1, 3}, {"no card", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardMap().clear();
        if (c.held > 0) cards->AddCard(UnitType::Pirate, c.held);
        // Clearing the map above writes nothing, so without this save the files could still hold
        // the previous case's cards when the snapshot is taken.
        SaveStores();
        const auto before = Files();
        const auto ship = ShipAt(0).Units();
        const auto records = provider->names.size();

        EXPECT_FALSE(cards->SetCardToShip(UnitType::Pirate, c.ship, c.slot));

        EXPECT_EQ(Files(), before);
        EXPECT_EQ(ShipAt(0).Units(), ship);
        EXPECT_EQ(cards->GetCount(UnitType::Pirate), c.held);
        EXPECT_EQ(provider->names.size(), records);
    }
}

TEST_F(CardCollectionControllerTest, ARefusedDropOfADraggedCardGivesItBack) {
    cards->AddCard(UnitType::Pirate, 2);
    ASSERT_TRUE(cards->RemoveCard(UnitType::Pirate, 1));  // the drag begins
    // Slot 6 is out of range. The flag says that the drag holds the card, so the refusal must
    // return it: 1 goes back to 2.
    EXPECT_FALSE(cards->SetCardToShip(UnitType::Pirate, 0, 6, true));
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 2);

    // Even with no shelf storage linked, the card in hand must return to the store. The two
    // refusals together log one error.
    cards->_shipStorage = nullptr;
    ASSERT_TRUE(cards->RemoveCard(UnitType::Pirate, 1));
    EXPECT_FALSE(cards->SetCardToShip(UnitType::Pirate, 0, 1, true));
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 2);
    EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace army_test
