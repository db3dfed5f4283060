/*
 * The menu of the selected village member shows different buttons and texts for buildings, squads
 * and props. Most tests hand a member straight to the menu through Set and read the buttons; the
 * last two tap the squad in the scene and go through the confirmation dialog. Squad upgrades and
 * cuts are checked against the card counts, which both sides share: upgrading spends cards, and
 * cutting returns them and removes the squad.
 */
#include "village/ui/UISelectedBuilding.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/Squad.h"

namespace village_test {
namespace {

class UISelectedBuildingTest : public VillageSceneFixture {
protected:
    void SetUp() override {
        VillageSceneFixture::SetUp();
        OpenVillage();
    }
    // A button that is not assigned counts as hidden.
    bool ShownButton(const engine::Ref<engine::Button>& button) const { return button && button->gameObject().activeSelf(); }
    std::string Title() const { return selected->_buildingName->text(); }
    void Set(const Member& member) { menus->SetLastSelectedVillageMember(member); }
};

TEST_F(UISelectedBuildingTest, EachMemberGetsExactlyItsButtons) {
    struct Case {
        const char* name;
        Member member;
        bool buildingInfo, templeInfo, unitInfo, titan, collect, toStorage;
    };
    // Emptied so that the buttons are judged with no boards in hand.
    profile->Boards().SetValue(0);
    const Case cases[] = {
        {"town hall", FirstOf(BuildingType::TownHall), true, false, false, false, false, false},
        {"treasury", village().AddBuilding(0, BuildingType::Treasury), true, false, false, false, true, false},
        {"temple", village().AddBuilding(0, BuildingType::Temple), false, true, false, true, false, false},
        {"squad", village().AddSquad(0, UnitType::Pirate), false, false, true, false, false, true},
        {"prop", village().AddProp(PropType::Altar), true, false, false, false, false, false},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.member);
        EXPECT_TRUE(Shown(selected));
        EXPECT_EQ(ShownButton(selected->_infoBuildingButton), c.buildingInfo);
        EXPECT_EQ(ShownButton(selected->_templeInfoButton), c.templeInfo);
        EXPECT_EQ(ShownButton(selected->_infoUnitButton), c.unitInfo);
        EXPECT_EQ(ShownButton(selected->_giantButton), c.titan);
        EXPECT_EQ(ShownButton(selected->_collectButton), c.collect);
        EXPECT_EQ(ShownButton(selected->_toStorageButton), c.toStorage);
        EXPECT_FALSE(ShownButton(selected->_completeNowButton));
    }
    EXPECT_EQ(selected->_toStorageButtonText->text(), "Move to barracks") << "a prop leaves the squad's label";
    // The label follows a building even though the button itself stays hidden for it.
    Set(cases[1].member);
    EXPECT_EQ(selected->_toStorageButtonText->text(), "Move to storage");
    Set(nullptr);
    EXPECT_FALSE(Shown(selected));
}

// Set is called again after each change, so the buttons are chosen for the building's state at
// that moment. Level -1 is a construction: it can be finished at once but not cancelled, unlike an
// upgrade.
TEST_F(UISelectedBuildingTest, ABuildingsTitleAndButtonsFollowItsStep) {
    profile->Boards().SetValue(0);
    auto treasury = village().AddBuilding(-1, BuildingType::Treasury);
    Set(treasury);
    EXPECT_EQ(Title(), "Treasury (Under construction)");
    EXPECT_TRUE(ShownButton(selected->_completeNowButton));
    EXPECT_FALSE(ShownButton(selected->_cancelButton)) << "a construction cannot be cancelled";
    EXPECT_FALSE(ShownButton(selected->_upgradeButton));

    auto townHall = FirstOf(BuildingType::TownHall);
    Set(townHall);
    EXPECT_EQ(Title(), "Town Hall (Lvl 1)");
    EXPECT_TRUE(ShownButton(selected->_upgradeButton));
    upgrades->StartOrResumeUpgrade(townHall);
    Set(townHall);
    EXPECT_TRUE(ShownButton(selected->_cancelButton));
    EXPECT_FALSE(ShownButton(selected->_upgradeButton));
    upgrades->CancelUpgrade(townHall);
    // The upgrade is cancelled first, so the missing button comes from the level and not from a
    // step underway.
    townHall->SetLevel(9);
    Set(townHall);
    EXPECT_FALSE(ShownButton(selected->_upgradeButton)) << "at its record's max level";
}

// The price doubles with each level, two to the power of level + 1: 2 at level 0, 16 at level 3. A
// cut returns one less, which is the squad's first card plus all upgrades paid: at level 3, 1 + 2
// + 4 + 8 = 15. At level 9 the price text is still filled, but the button is hidden.
TEST_F(UISelectedBuildingTest, ASquadCostsTwoToTheNextLevelInCardsAndGivesOneFewerBack) {
    struct Case {
        int level;
        const char* upgrade;
        const char* cut;
        bool upgradeShown;
    };
    for (const Case c : {Case{0, "2 cards", "1 cards", true}, Case{3, "16 cards", "15 cards", true}, Case{9, "1024 cards", "1023 cards", false}}) {
        SCOPED_TRACE(c.level);
        auto squad = village().AddSquad(c.level, UnitType::Pirate);
        Set(squad);
        EXPECT_EQ(ShownButton(selected->_upgradeUnit), c.upgradeShown);
        EXPECT_TRUE(ShownButton(selected->_cutUnit));
        EXPECT_EQ(selected->_upgradeButtonText->text(), c.upgrade);
        EXPECT_EQ(selected->_cutButtonText->text(), c.cut);
        village().RemoveMember(squad);
    }
    // Three cards of a level-1 squad's unit, which costs 4: greyed and deaf.
    cards->AddCard(UnitType::Pirate, 3);
    auto squad = village().AddSquad(1, UnitType::Pirate);
    Set(squad);
    EXPECT_FALSE(selected->_upgradeUnit->interactable());
    // Goes around the disabled button, so the method's own check of the cards has to refuse.
    selected->UpgradeSquad(squad);
    EXPECT_EQ(squad->Level(), 1) << "too few cards change nothing";
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 3);
}

// Of 5 cards the step from level 1 takes 4 and leaves 1; the next one costs 8. Cutting at level 2
// gives 7 back, so the count ends at 8.
TEST_F(UISelectedBuildingTest, UpgradingASquadTakesItsCardsAndCuttingItGivesThemBack) {
    cards->AddCard(UnitType::Pirate, 5);
    auto squad = village().AddSquad(1, UnitType::Pirate);
    // The new squad gets a frame in the scene before it is tapped.
    Frames(1);
    TapMember(squad);
    ASSERT_TRUE(selected->_upgradeUnit->interactable());
    TapButton(selected->_upgradeUnit);
    EXPECT_EQ(squad->Level(), 2);
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 1);
    EXPECT_EQ(selected->_upgradeButtonText->text(), "8 cards") << "the menu follows the new level";
    EXPECT_EQ(provider->Fired("Upgrade units"), 1);

    // This tap just opens the dialog; the cards and the squad change on confirmation.
    TapButton(selected->_cutUnit);
    ASSERT_TRUE(Shown(&Confirm()));
    EXPECT_EQ(Confirm()._menuName->text(), "Disassemble unit?");
    EXPECT_EQ(Confirm()._description->text(), "It's used in the village");
    TapButton(Confirm()._confirmButton);
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 1 + 7);
    EXPECT_TRUE(village().SquadsData().empty());
    EXPECT_FALSE(Shown(selected));
    EXPECT_FALSE(Shown(&Confirm()));
}

// Confirming must look again whether the squad is still in the village. Otherwise a level-2 squad
// that has already left would still pay out its 7 cards.
TEST_F(UISelectedBuildingTest, ACutConfirmedAfterTheSquadLeftTheVillageGivesNothing) {
    auto squad = village().AddSquad(2, UnitType::Pirate);
    Frames(1);
    TapMember(squad);
    TapButton(selected->_cutUnit);
    village().RemoveMember(squad);  // gone another way while the dialog was open
    TapButton(Confirm()._confirmButton);
    EXPECT_EQ(cards->GetCount(UnitType::Pirate), 0);
}

}  // namespace
}  // namespace village_test
