// The shelves view in the card screen's army tab: squads dragged between slots and ships, onto
// the card list, cancelled by a second finger; taps on slots and on the rest of the scene; the
// slot models respawned only where a slot changed; the effect over a new ship.
#include <gtest/gtest.h>

#include "army/ShipPlace.h"
#include "army/UIUnitShelfs.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/army/CardScreenFixture.h"
#include "ui/ShelvesTip.h"

namespace army_test {
namespace {

using Slots = std::vector<std::optional<UnitAndLevel>>;
// The two squads differ in both type and level, so a swap that carried over just one of the two
// would be noticed.
const UnitAndLevel PirateL1{UnitType::Pirate, 1};
const UnitAndLevel SailorL0{UnitType::Sailor, 0};

// Opens the army tab before each test. The tests then lay out squads with SetShips, act through
// touches and taps, and read the outcome from the slots, the card counts and the number of saves.
class ShipInfoTest : public CardScreenFixture {
protected:
    void SetUp() override {
        CardScreenFixture::SetUp();
        OpenArmyTab();
    }
    void SetShipyardLevel(int level) {
        // Sets the level of the first shipyard. The test for a new ship still calls
        // UpdateShipsCount itself afterwards.
        FirstOf(BuildingType::Shipyard)->SetLevel(level);
    }
};

// One drag and its outcome: what the source and target slots hold afterwards, and how many saves
// the drop causes. With toShip at -1 there is no target slot, so toAfter is not compared.
struct ShelfDrop {
    const char* name;
    int fromShip, fromSlot;
    int toShip, toSlot;  // -1: off the shelves, over the tabs
    std::optional<UnitAndLevel> fromAfter, toAfter;
    int saves;
};

TEST_F(ShipInfoTest, AShelfSquadDraggedOntoASlotMovesOrSwapsAndAnyOtherDropPutsItBack) {
    // In the swap case the pirate leaves slot 2 for slot 4 and the sailor takes slot 2. Both slots
    // change, yet one save is expected.
    const ShelfDrop cases[] = {
        {"onto an empty slot of another ship", 0, 2, 1, 5, std::nullopt, PirateL1, 1},
        {"onto a filled slot of the same ship", 0, 2, 0, 4, SailorL0, PirateL1, 1},
        {"off the shelves", 0, 2, -1, 0, PirateL1, std::nullopt, 0},
    };
    for (const ShelfDrop& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout is rebuilt for each case because the previous drop may have changed it.
        // Counting starts after that, so that placing the squads is not taken for a save made by
        // the drop.
        SetShips({{std::nullopt, std::nullopt, PirateL1, std::nullopt, SailorL0, std::nullopt}, Slots(6)});
        CountShelfSaves();
        const Vector2 to = c.toShip < 0 ? engine::UIScript::ScreenCentre(*Find("Tabs/ChestsTab"))
                                        : SlotPoint(c.toShip, c.toSlot);
        Drag(SlotPoint(c.fromShip, c.fromSlot), to);
        EXPECT_EQ(SlotOf(c.fromShip, c.fromSlot), c.fromAfter);
        if (c.toShip >= 0) {
            EXPECT_EQ(SlotOf(c.toShip, c.toSlot), c.toAfter);
        }
        EXPECT_EQ(shelfSaves, c.saves);
        EXPECT_FALSE(shelves->IsDragging());
        // Every slot object is back on its anchor after the drop.
        const ShipPlace& place = shelves->ShipPlaces()[static_cast<std::size_t>(c.fromShip)];
        EXPECT_NEAR((place.Handlers()[static_cast<std::size_t>(c.fromSlot)]->transform().position() -
                     place.GetIndexedPos(c.fromSlot)).magnitude(),
                    0.0f, 1e-3f);
    }
}

TEST_F(ShipInfoTest, AShelfSquadDroppedOnTheCardListTurnsBackIntoItsCardsWithoutARecord) {
    SetShips({{UnitAndLevel{UnitType::Raider, 2}}});
    const int before = CardsOf(UnitType::Raider);
    const auto records = provider->names.size();
    Drag(SlotPoint(0, 0), CentreOf(*list));
    // A level 2 squad comes back as 7 cards, not as one, so the cards spent on its levels are not
    // lost.
    EXPECT_EQ(CardsOf(UnitType::Raider), before + 7);
    EXPECT_EQ(SlotOf(0, 0), std::nullopt);
    EXPECT_EQ(provider->names.size(), records);
}

TEST_F(ShipInfoTest, ASecondFingerDuringADragPutsTheSquadBackAndSavesNothing) {
    SetShips({{PirateL1}});
    CountShelfSaves();
    const Vector2 from = SlotPoint(0, 0), to = SlotPoint(0, 3);
    engine::InputFeed::TouchBegin(0, from);
    Frames(1);
    // A short first move of 14 towards the target comes before the long ones, and each move gets
    // its own frame so that the drag is processed step by step.
    engine::InputFeed::TouchMove(0, from + (to - from).normalized() * 14.0f);
    Frames(1);
    // The four steps reach 0.25, 0.5, 0.75 and 1 of the way, so the finger already rests on the
    // empty slot 3 when the second one lands. Without the cancel, lifting it there would be an
    // ordinary move.
    for (int i = 1; i <= 4; ++i) {
        engine::InputFeed::TouchMove(0, from + (to - from) * (0.25f * static_cast<float>(i)));
        Frames(1);
    }
    // If no drag were under way, the checks below would pass without testing the cancel.
    ASSERT_TRUE(shelves->IsDragging());
    engine::InputFeed::TouchBegin(1, {50.0f, 50.0f});
    Frames(1);
    EXPECT_FALSE(shelves->IsDragging());
    engine::InputFeed::TouchEnd(1, {50.0f, 50.0f});
    // The first finger lifts over slot 3 after the drag has ended, and this late release must not
    // count as a drop.
    engine::InputFeed::TouchEnd(0, to);
    Frames(2);
    EXPECT_EQ(SlotOf(0, 0), PirateL1);
    EXPECT_EQ(SlotOf(0, 3), std::nullopt);
    EXPECT_EQ(shelfSaves, 0);
    const ShipPlace& place = shelves->ShipPlaces()[0];
    EXPECT_NEAR((place.Handlers()[0]->transform().position() - place.GetIndexedPos(0)).magnitude(), 0.0f, 1e-3f);
}

TEST_F(ShipInfoTest, ATapOnTheSceneShowsTheShipyardTipOnlyWhileTheShipyardCanRise) {
    const struct {
        int shipyardLevel;
        bool tip;
    } cases[] = {{0, true}, {4, false}};
    // The tip shows only once the tutorial is done.
    engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shipyardLevel);
        SetShipyardLevel(c.shipyardLevel);
        // Ship 0 only: place 1 shows its placeholder, whose collider the tap hits.
        SetShips({Slots(6)});
        engine::GameObject* saw = shelves->ShipPlaces()[1].SawObject();
        ASSERT_TRUE(saw);
        // The placeholder's position is in world space, so WorldToRT converts it first and x and y
        // of the result give the tap point.
        const Vector3 p = shelves->WorldToRT(saw->transform().position());
        TapAt({p.x, p.y});
        // A clickable tip shows as a copy on a closer over the whole safe area.
        engine::GameObject* closer = engine::UIScript::Find("StartCanvas/Overlays/SafeArea/InvisibleButton");
        EXPECT_EQ(closer != nullptr, c.tip);
        // A closer left over from the first case would still be found in the second, where none is
        // expected.
        if (closer) engine::DestroyImmediate(*closer);
    }
}

TEST_F(ShipInfoTest, ATapOnAFilledSlotOpensItsPopupWhoseUpgradeTakesTheCards) {
    SetShips({{UnitAndLevel{UnitType::Pirate, 4}}});
    list->AddCard(UnitType::Pirate, 40);
    TapAt(SlotPoint(0, 0));
    UI::UIUnitShelfs* popup = shelves->_unitPanel.Get();
    ASSERT_TRUE(popup && popup->gameObject().activeInHierarchy());
    TapButton(popup->_upgradeButton);
    EXPECT_EQ(SlotOf(0, 0), (UnitAndLevel{UnitType::Pirate, 5}));
    // If no pirate cards were held before, the step from level 4 to 5 takes 32 of the 40 added and
    // leaves 8.
    EXPECT_EQ(CardsOf(UnitType::Pirate), 8);
    EXPECT_EQ(provider->Fired("Upgrade units"), 1);

    // A tap on an empty slot opens nothing.
    popup->Hide();
    Frames(1);
    TapAt(SlotPoint(0, 1));
    EXPECT_FALSE(popup->gameObject().activeInHierarchy());
}

TEST_F(ShipInfoTest, ARefreshRespawnsOnlyTheSlotsThatChanged) {
    SetShips({{PirateL1, SailorL0, std::nullopt}});
    // The slot pointers are taken once and used again after the second SetShips, so the respawn
    // counts before and after belong to the same objects.
    const auto slots = shelves->ShipPlaces()[0].Handlers();
    std::vector<int> before;
    for (const auto* slot : slots) before.push_back(slot->respawns());
    SetShips({{PirateL1, UnitAndLevel{UnitType::Sailor, 1}, std::nullopt}});
    // Slot 1 alone differs, its sailor going from level 0 to 1, so its count rises by one. The
    // unchanged pirate and the slot that stays empty must keep theirs.
    for (std::size_t k = 0; k < slots.size(); ++k) EXPECT_EQ(slots[k]->respawns(), before[k] + (k == 1 ? 1 : 0)) << k;
    // The pedestal shows the level and carries the unit models.
    engine::Transform* pedestal = slots[1]->transform().GetChild(0);
    ASSERT_TRUE(pedestal);
    EXPECT_GE(pedestal->childCount(), 4);
}

TEST_F(ShipInfoTest, ANewShipsEffectPlaysOnceWhenTheViewIsShownAgainAndItsPlaceholderGoes) {
    ASSERT_EQ(ShipStorage::Ships().Value().size(), 1u);
    ASSERT_TRUE(shelves->ShipPlaces()[1].SawObject());
    // The army tab is left before the ship arrives, so the effect has to wait until the view is
    // shown again.
    TapObject(*Find("Tabs/ChestsTab"));
    SetShipyardLevel(1);
    ShipStorage& storage = *shelves->_shipStorage.Get();
    // An argument of 1 means two ships, which fills place 1 and removes its placeholder even while
    // the view is hidden.
    storage.UpdateShipsCount(1);
    ASSERT_EQ(ShipStorage::Ships().Value().size(), 2u);
    EXPECT_FALSE(shelves->ShipPlaces()[1].SawObject());
    const auto effects = [this] {
        int n = 0;
        // The effect is counted by the "FXCreated" lines in the info log, a running total that
        // does not go back down.
        for (const auto& line : log.Of(engine::LogType::Info)) n += line == "FXCreated";
        return n;
    };
    EXPECT_EQ(effects(), 0);
    TapObject(*Find("Tabs/ArmyTab"));
    EXPECT_EQ(effects(), 1);
    TapObject(*Find("Tabs/ChestsTab"));
    TapObject(*Find("Tabs/ArmyTab"));
    // Still 1 after leaving and returning once more, so showing the view must use up the pending
    // effect.
    EXPECT_EQ(effects(), 1);
}

}  // namespace
}  // namespace army_test
