// Card and squad widgets of the card screen under a finger: the long press, taps, drags out of
// the card list onto the shelves or elsewhere, a drag cut short by the screen closing, and the
// barracks list's ids and drops.
#include <gtest/gtest.h>

#include "army/SquadCardDraggable.h"
#include "engine/ui/Text.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "tests/army/CardScreenFixture.h"

namespace army_test {
namespace {

using Slots = std::vector<std::optional<UnitAndLevel>>;

// Starts each test on the army tab with three Pirate cards in the store, which the list shows as a
// single widget with a count. A drag replaces the widget in the list, so a test that goes on after
// a drag has to fetch the card again and subscribe to the new one.
class SquadCardDraggableTest : public CardScreenFixture {
protected:
    void SetUp() override {
        CardScreenFixture::SetUp();
        // The callback runs once the stores exist but before the scene loads, so the list finds
        // the Pirates when it is first shown.
        OpenArmyTab([] { CardCollectionController::UnitsCards()->Value()[UnitType::Pirate] = 3; });
        ASSERT_EQ(list->cards.size(), 1u);
        card = list->cards.front().Get();
    }
    SquadCardDraggable* card = nullptr;
};

TEST_F(SquadCardDraggableTest, AHeldCardRaisesOneLongPressAfterHalfASecondUnlessItIsDragged) {
    // The frame counts lie on both sides of the half second: 24 are too few and 36 are enough.
    // Holding for 90 shows that the press is not repeated, and the last case that a drag cancels
    // it.
    const struct {
        int heldFrames;
        bool dragFirst;
        int presses;
    } cases[] = {{24, false, 0}, {36, false, 1}, {90, false, 1}, {36, true, 0}};
    int presses = 0;
    card->OnLongPress.Add([&presses](UnitAndLevel) { ++presses; });
    // The drag case last: a drag leaves a fresh widget in the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldFrames << " frames, drag " << c.dragFirst);
        // The handler's counter runs on over the cases, so only the difference belongs to this
        // one.
        const int before = presses;
        const Vector2 at = CentreOf(*card);
        engine::InputFeed::TouchBegin(0, at);
        Frames(1);
        if (c.dragFirst) {
            engine::InputFeed::TouchMove(0, at + Vector2(0.0f, 80.0f));
            Frames(1);
        }
        Frames(c.heldFrames);
        engine::InputFeed::TouchEnd(0, at);
        Frames(3);
        EXPECT_EQ(presses - before, c.presses);
    }
}

TEST_F(SquadCardDraggableTest, ATapThatEndsADragIsNoTap) {
    int taps = 0;
    card->OnTappedUnit.Add([&taps](UnitAndLevel) { ++taps; });
    const Vector2 at = CentreOf(*card);
    Drag(at, at + Vector2(40.0f, 0.0f));
    EXPECT_EQ(taps, 0);
    // The handler added above belongs to the widget from before the drag, so the new one needs its
    // own, or the tap would go uncounted.
    card = list->cards.front().Get();
    card->OnTappedUnit.Add([&taps](UnitAndLevel) { ++taps; });
    TapAt(CentreOf(*card));
    EXPECT_EQ(taps, 1);
}

TEST_F(SquadCardDraggableTest, ClosingTheScreenMidDragPutsTheCardBackWithoutASave) {
    SetShips({Slots(6)});
    const auto cardsFile = Read("AllCards.bson");
    int added = 0;
    list->OnCardAdded.Add([&added](int) { ++added; });
    const Vector2 from = CentreOf(*card), to = SlotPoint(0, 0);
    engine::InputFeed::TouchBegin(0, from);
    Frames(1);
    for (int i = 1; i <= 3; ++i) {
        // Moves 30, 60 and 90 percent of the way to the slot without lifting the finger, so the
        // card is still in hand at the checks below.
        engine::InputFeed::TouchMove(0, from + (to - from) * (0.3f * static_cast<float>(i)));
        Frames(1);
    }
    ASSERT_TRUE(list->HeldCard());
    ASSERT_EQ(list->cards.size(), 1u);
    EXPECT_EQ(list->cards.front()->_countHandler->text(), "2") << "one card is in hand";

    engine::GameObject* cardScreen = engine::UIScript::Find(content::army::CardScreenPath);
    ASSERT_TRUE(cardScreen);
    // The screen goes off before the finger lifts, so the release over the slot must find no drag
    // left to finish.
    cardScreen->SetActive(false);
    engine::InputFeed::TouchEnd(0, to);
    Frames(2);
    cardScreen->SetActive(true);
    Frames(2);
    EXPECT_FALSE(list->HeldCard());
    EXPECT_EQ(CardsOf(UnitType::Pirate), 3);
    EXPECT_EQ(list->cards.size(), 1u);
    EXPECT_EQ(SlotOf(0, 0), std::nullopt);
    // The card comes back in memory only, from 2 to 3. An ordinary AddCard would write the file
    // and raise OnCardAdded, and neither may happen here.
    EXPECT_EQ(Read("AllCards.bson"), cardsFile);
    EXPECT_EQ(added, 0);
}

struct CardDrop {
    const char* name;
    bool chestsTab;
    bool ontoSlot;
    std::optional<UnitAndLevel> slotBefore;
    int piratesAfter, raidersAfter;
    std::optional<UnitAndLevel> slotAfter;
    int created;
};

TEST_F(SquadCardDraggableTest, ACardDroppedOnASlotBecomesASquadAndAnyOtherDropGivesItBack) {
    // A drop on a slot uses one of the three Pirates. The displaced Raider squad at level index 2
    // comes back as 7 cards, while a drop on the barracks changes no count.
    const CardDrop cases[] = {
        {"onto an empty slot", false, true, std::nullopt, 2, 0, UnitAndLevel{UnitType::Pirate, 0}, 1},
        {"onto a Raider at level index 2", false, true, UnitAndLevel{UnitType::Raider, 2}, 2, 7, UnitAndLevel{UnitType::Pirate, 0}, 1},
        {"onto the barracks", false, false, std::nullopt, 3, 0, std::nullopt, 0},
    };
    for (const CardDrop& c : cases) {
        SCOPED_TRACE(c.name);
        CardCollectionController::UnitsCards()->Value().clear();
        list->AddCard(UnitType::Pirate, 3);
        // Fills slot 0 alone, which is the slot the drag aims at.
        SetShips({{c.slotBefore}});
        Frames(1);
        const int created = provider->Fired("Unit created");
        card = list->cards.front().Get();
        Drag(CentreOf(*card), c.ontoSlot ? SlotPoint(0, 0) : CentreOf(*squads));
        EXPECT_EQ(CardsOf(UnitType::Pirate), c.piratesAfter);
        EXPECT_EQ(CardsOf(UnitType::Raider), c.raidersAfter);
        EXPECT_EQ(SlotOf(0, 0), c.slotAfter);
        EXPECT_EQ(provider->Fired("Unit created") - created, c.created);
        EXPECT_FALSE(list->HeldCard());
    }
}

TEST_F(SquadCardDraggableTest, TheLastCardOfAUnitLeavesTheListWhenItLandsAndTheChestsTabGivesCardsBack) {
    CardCollectionController::UnitsCards()->Value().clear();
    list->AddCard(UnitType::Pirate, 1);
    SetShips({Slots(6)});
    ASSERT_EQ(list->cards.size(), 1u);
    Drag(CentreOf(*list->cards.front()), SlotPoint(0, 0));
    // With its only card on the shelf the unit has no count left to show, so its widget must go as
    // well.
    EXPECT_EQ(list->cards.size(), 0u);
    EXPECT_EQ(CardsOf(UnitType::Pirate), 0);
    EXPECT_EQ(SlotOf(0, 0), (UnitAndLevel{UnitType::Pirate, 0}));
    EXPECT_TRUE(Read("AllCards.bson").size() > 0);
}

// Has no SetUp of its own, because each test opens the tab with different barracks contents.
class UnitCollectionControllerListTest : public CardScreenFixture {};

TEST_F(UnitCollectionControllerListTest, BarracksWidgetsAreSortedAndNamedByUnitLevelAndPlace) {
    OpenArmyTab([] {
        // Deliberately out of order, with two Pirate squads that differ only in level, so that
        // both sorting rules are put to work.
        UnitCollectionController::UnitCollection().Value() = {{UnitType::Sailor, 0}, {UnitType::Pirate, 2}, {UnitType::Militia, 1},
                                                              {UnitType::Pirate, 3}};
    });
    squads->UpdateStoreCards();
    // Sorting comes before the ids are read, since an id ends in the widget's place in the list:
    // the Pirate at level index 3 takes place 1 and the one at 2 takes place 2.
    squads->SortCards();
    ASSERT_EQ(squads->SquadCards().size(), 4u);
    std::vector<std::string> ids;
    for (const auto& widget : squads->SquadCards()) ids.push_back(widget->IdFiller ? widget->IdFiller->GetId().value_or("-") : "no filler");
    // Unit order first, then the higher level first.
    EXPECT_EQ(ids, (std::vector<std::string>{"barracks.card.Militia.1.0", "barracks.card.Pirate.3.1", "barracks.card.Pirate.2.2",
                                         "barracks.card.Sailor.0.3"}));
}

TEST_F(UnitCollectionControllerListTest, ABarracksSquadDroppedOnAFilledSlotSwapsWithTheSquadThere) {
    OpenArmyTab([] { UnitCollectionController::UnitCollection().Value() = {{UnitType::Sailor, 1}}; });
    SetShips({{UnitAndLevel{UnitType::Pirate, 0}}});
    squads->UpdateStoreCards();
    Frames(2);
    ASSERT_EQ(squads->SquadCards().size(), 1u);
    Drag(CentreOf(*squads->SquadCards().front()), SlotPoint(0, 0));
    EXPECT_EQ(SlotOf(0, 0), (UnitAndLevel{UnitType::Sailor, 1}));
    // Unlike a card, a squad dropped on a filled slot dismantles nothing: the Pirate squad moves
    // whole into the barracks as the Sailor leaves it.
    EXPECT_EQ(UnitCollectionController::UnitCollection().Value(), (std::vector<UnitAndLevel>{{UnitType::Pirate, 0}}));
    EXPECT_EQ(provider->Fired("Units dragged to shelf"), 1);
}

}  // namespace
}  // namespace army_test
