/*
 * Exercises the object that decides which village menu is open and that carries out cancelling,
 * finishing, stopping and collecting for the selected member. Taps go through the selected
 * member's menu to the confirm dialog or the exchange menu, and the result is read from the
 * building, the profile balances and the set of open menus. Upgrade timing depends on the fake
 * clock together with stepped frames: advancing the clock makes time pass, and a frame or a timer
 * round has to run before the village reacts. The arrows are followed separately, because they
 * live as children of the member's model and share its lifetime.
 */
#include "village/ui/UIVillageManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "campaign/LevelRewardPanel.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "shop/UIExchangeResource.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/ResourcesCollectionEffect.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UIUpgradeBuilding.h"

namespace village_test {
namespace {

class UIVillageManagerTest : public VillageSceneFixture {
protected:
    // The table has to be replaced before the village opens, so that the village is built with the
    // changed Workshop costs.
    void SetUp() override {
        VillageSceneFixture::SetUp();
        // A Workshop whose level-3 record costs 75 Boards.
        UseTables({{"Workshop",
                    "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT\n0,800,50,10,10,0,0,500,500\n1,1100,150,60,20,1,0,900,"
                    "800\n2,1500,400,300,40,2,1,1500,1200\n3,2000,75,900,70,3,2,2400,1700\n4,2600,1500,1800,120,4,3,3600,2300"}});
        OpenVillage();
    }
    std::string ConfirmText() { return Confirm()._description->text(); }
    // A Treasury at level 3 upgrading with 1200 of its 1800 seconds left: 12 Gems to finish.
    std::shared_ptr<Building> TreasuryAtTwelveGems() {
        auto treasury = village().AddBuilding(3, BuildingType::Treasury);
        upgrades->StartOrResumeUpgrade(treasury);
        clock->AdvanceSeconds(600.0);
        Frames(1);
        EXPECT_EQ(treasury->GemsUpgradeCost(), 12);
        return treasury;
    }
    // Lists menus that are really visible, parents included, in the order in which the manager
    // holds them. Comparing the whole list therefore proves both which menu is open and that no
    // other one is.
    std::vector<engine::GameObject*> OpenMenus() {
        std::vector<engine::GameObject*> open;
        for (const auto& menu : menus->Menus())
            if (menu && menu->activeInHierarchy()) open.push_back(menu.Get());
        return open;
    }
    // The manager holds this menu under a more general type; the cast must succeed, as its result
    // is dereferenced at once.
    UIExchangeResource& Exchange() { return *dynamic_cast<UIExchangeResource*>(menus->_exchangeResourceMenu.Get()); }
};

TEST_F(UIVillageManagerTest, OneManagedMenuIsOpenAtATimeAndTheGridGoesWithTheSelectedMemberMenu) {
    ASSERT_EQ(menus->Menus().size(), 14u);
    // OpenMenus skips null entries, so an unassigned menu would otherwise go unnoticed in the
    // comparisons below.
    for (const auto& menu : menus->Menus()) ASSERT_TRUE(menu);
    engine::GameObject* selectedMenu = &selected->gameObject();
    menus->ActivateMenu(selectedMenu);
    EXPECT_EQ(OpenMenus(), std::vector<engine::GameObject*>{selectedMenu});
    EXPECT_TRUE(menus->BuildingGrid()->activeSelf());
    menus->ActivateMenu(&shop->gameObject());
    EXPECT_EQ(OpenMenus(), std::vector<engine::GameObject*>{&shop->gameObject()});
    EXPECT_FALSE(menus->BuildingGrid()->activeSelf());
    // Leaves a managed menu open, so that the next call has something to close.
    menus->ActivateMenu(&store->gameObject());
    // An object that is not managed closes the managed menus and is left as it is.
    engine::GameObject& other = engine::GameObject::Create("ShipyardMenu");
    // Switched off beforehand, so the later check shows that ActivateMenu does not switch on an
    // object it does not manage.
    other.SetActive(false);
    menus->ActivateMenu(&other);
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_FALSE(other.activeSelf());
    menus->ActivateMenu(nullptr);
    EXPECT_TRUE(menus->AllIsInactive());

    // Switched on directly, not through ActivateMenu, to show that AllIsInactive looks at the
    // menus' real state.
    Confirm().gameObject().SetActive(true);
    EXPECT_FALSE(menus->AllIsInactive()) << "the confirm dialog is a managed menu";
    menus->CloseMenu();
    EXPECT_TRUE(menus->AllIsInactive());
    menus->SetActiveExchangeResourceMenu(true);
    EXPECT_EQ(OpenMenus(), std::vector<engine::GameObject*>{&Exchange().gameObject()});
}

TEST_F(UIVillageManagerTest, CancellingOffersHalfTheLevelsPriceAndPaysItOnTheYes) {
    // The step leads from level 2 to level 3, whose cost is 75. Half of that is 37.5, which is cut
    // to 37 in both the dialog and the payment.
    auto workshop = village().AddBuilding(2, BuildingType::Workshop);
    upgrades->StartOrResumeUpgrade(workshop);
    Frames(1);
    // Emptied once the upgrade is running, so the balance after the yes is the refund itself.
    profile->Boards().SetValue(0);
    TapMember(workshop);
    TapButton(selected->_cancelButton);
    ASSERT_TRUE(Shown(&Confirm()));
    EXPECT_EQ(Confirm()._menuName->text(), "Confirm");
    EXPECT_EQ(ConfirmText(), "Are you sure you want to cancel building? You will only get 37 boards, it's half of the cost!");
    TapButton(Confirm()._confirmButton);
    EXPECT_EQ(profile->Boards().Value(), 37);
    EXPECT_FALSE(workshop->Upgrading());
    EXPECT_EQ(workshop->Level(), 2);
    EXPECT_TRUE(menus->AllIsInactive());
}

TEST_F(UIVillageManagerTest, FinishingNowTakesThePriceShownWhenTheDialogOpened) {
    auto treasury = TreasuryAtTwelveGems();
    // Exactly the price shown, so taking the full 12 leaves 0, while a price worked out again at a
    // later moment could leave a remainder.
    profile->Gems().SetValue(12);
    TapMember(treasury);
    ASSERT_TRUE(Shown(menus->_uiSelectedBuilding.Get()));
    EXPECT_EQ(selected->_completeNowCost->text(), "12");
    TapButton(selected->_completeNowButton);
    EXPECT_EQ(ConfirmText(), "Do you want do spend 12 crystals to complete building now?");
    clock->AdvanceSeconds(5.0);  // the yes comes later, at a lower remaining price
    TapButton(Confirm()._confirmButton);
    EXPECT_EQ(treasury->Level(), 4);
    EXPECT_FALSE(treasury->Upgrading());
    EXPECT_EQ(profile->Gems().Value(), 0);
}

TEST_F(UIVillageManagerTest, FinishingNowWithTooFewGemsOffersThemOnceUntilTheMenuIsRefreshed) {
    auto treasury = TreasuryAtTwelveGems();
    // One Gem short of the price of 12, the smallest shortage there can be.
    profile->Gems().SetValue(11);
    TapMember(treasury);
    TapButton(selected->_completeNowButton);
    ASSERT_TRUE(Shown(&Exchange())) << "the missing Gems are offered";
    EXPECT_EQ(Exchange()._priceText->text(), "") << "Gems are never sold for Gems";
    EXPECT_FALSE(Shown(&Confirm()));
    // Closing the exchange menu this way does not refresh the selected member's menu, which is the
    // condition for the second tap to be ignored.
    menus->SetActiveExchangeResourceMenu(false);
    TapButton(selected->_completeNowButton);
    EXPECT_FALSE(Shown(&Exchange())) << "a second tap without a refresh does nothing";
    EXPECT_EQ(profile->Gems().Value(), 11);
    EXPECT_TRUE(treasury->Upgrading());
}

// While the member stays selected its completion selects it again, which closes the dialog;
// once a drag elsewhere has cleared the selection the dialog stays, and its yes finds nothing to do.
TEST_F(UIVillageManagerTest, AStepThatEndsWhileItsDialogIsOpenCostsAndRefundsNothing) {
    // Two choices give four runs: which dialog is opened, and whether the selection is dropped
    // while that dialog is up.
    struct Case {
        const char* name;
        bool finish;
        bool selectionCleared;
    };
    for (const Case c : {Case{"cancel", false, false}, Case{"finish", true, false}, Case{"cancel, cleared", false, true},
                         Case{"finish, cleared", true, true}}) {
        SCOPED_TRACE(c.name);
        auto treasury = TreasuryAtTwelveGems();
        // The step's XP may raise the level, whose reward is not this test's.
        engine::PlayerPrefs::SetInt(LevelRewardPanel::LastAwardedLevelKey, LevelRewardPanel::MaxLevelIndex);
        // With the full price at hand and no Boards, a late charge would show as fewer than 12
        // Gems and a late refund as more than 0 Boards.
        profile->Gems().SetValue(12);
        profile->Boards().SetValue(0);
        TapMember(treasury);
        TapButton(c.finish ? selected->_completeNowButton : selected->_cancelButton);
        ASSERT_TRUE(Shown(&Confirm()));
        // Has to come after the dialog is open, because the dialog is reached through the selected
        // member's menu.
        if (c.selectionCleared) controller->ClearSelectedMember();
        // One second more than the 1200 that remain, so the step is past its end when the timers
        // look.
        clock->AdvanceSeconds(1201.0);
        // 70 frames of 1/60 second make about 1.17 seconds.
        Frames(70);  // the timer's next round completes the step meanwhile
        ASSERT_EQ(treasury->Level(), 4);
        EXPECT_EQ(Shown(&Confirm()), c.selectionCleared);
        if (c.selectionCleared) TapButton(Confirm()._confirmButton);
        EXPECT_EQ(treasury->Level(), 4) << "not raised twice";
        EXPECT_FALSE(treasury->Upgrading());
        EXPECT_EQ(profile->Gems().Value(), 12);
        EXPECT_EQ(profile->Boards().Value(), 0);
        EXPECT_FALSE(Shown(&Confirm()));
        // Puts the scene back for the next case, which adds its own Treasury: menus closed first,
        // then the finished building removed.
        menus->CloseMenu();
        village().RemoveMember(treasury);
    }
}

TEST_F(UIVillageManagerTest, TheArrowsFollowTheSelectionAndGoWithIt) {
    auto wall = village().AddBuilding(0, BuildingType::Wall);
    Frames(1);
    auto townHall = FirstOf(BuildingType::TownHall);
    controller->SelectMember(wall);
    ASSERT_TRUE(menus->WallArrows());
    EXPECT_TRUE(menus->WallArrows()->activeSelf());
    // As children of the model the arrows move along with it, and they are also destroyed with it
    // unless they are moved in time.
    EXPECT_EQ(menus->WallArrows()->transform().parent(), &wall->Visualization()->transform());
    controller->SelectMember(townHall);
    EXPECT_TRUE(menus->BuildingArrows()->activeSelf());
    EXPECT_EQ(menus->BuildingArrows()->transform().parent(), &townHall->Visualization()->transform());
    EXPECT_FALSE(menus->WallArrows()->activeSelf());

    menus->_buildingInfo->UpdateInfoInMenu(townHall);
    // Selecting null counts as a selection too: the menus hear of it and close, together with the
    // grid and the arrows.
    controller->SelectMember(nullptr);
    EXPECT_FALSE(Shown(selected));
    EXPECT_FALSE(Shown(menus->_buildingInfo.Get()));
    EXPECT_FALSE(Shown(menus->_templeInfo.Get()));
    EXPECT_FALSE(menus->BuildingGrid()->activeSelf());
    EXPECT_FALSE(menus->BuildingArrows()->activeSelf());
}

TEST_F(UIVillageManagerTest, ArrowsOnAModelRebuiltInTheSameFrameMoveToTheNewOneAndAMemberWithoutAModelHasNone) {
    auto townHall = FirstOf(BuildingType::TownHall);
    controller->SelectMember(townHall);
    // Kept to compare identity later: the same pointer means the arrows survived the rebuild.
    engine::GameObject* arrows = menus->BuildingArrows();
    townHall->Show();  // the old model goes at the end of this frame
    // Must run before the frame ends. Until then the old model still exists with the arrows
    // beneath it, and afterwards they would be gone along with it.
    menus->UpdateArrows();
    Frames(1);
    EXPECT_EQ(menus->BuildingArrows(), arrows) << "re-parented before the old model died, so not remade";
    ASSERT_TRUE(menus->BuildingArrows());
    EXPECT_EQ(menus->BuildingArrows()->transform().parent(), &townHall->Visualization()->transform());

    townHall->Hide();
    // This time the frame runs before UpdateArrows, so the arrows die with the hidden model and a
    // new set has to be made.
    Frames(1);
    menus->UpdateArrows();
    ASSERT_TRUE(menus->BuildingArrows()) << "remade after dying with its model";
    EXPECT_FALSE(menus->BuildingArrows()->activeSelf()) << "a member without a model shows none";
}

TEST_F(UIVillageManagerTest, StoppingAnUpgradeRefundsNothingAndNeedsABuilding) {
    auto workshop = village().AddBuilding(2, BuildingType::Workshop);
    upgrades->StartOrResumeUpgrade(workshop);
    // Read after the upgrade has started, so a cost of starting it could not be mistaken for a
    // missing refund.
    const int boards = profile->Boards().Value();
    controller->SelectMember(workshop);
    // Unlike the cancel button, this call asks nothing and pays nothing back.
    menus->StopSelectedBuildingUpgrade();
    EXPECT_FALSE(workshop->Upgrading());
    EXPECT_EQ(profile->Boards().Value(), boards);
    EXPECT_TRUE(menus->AllIsInactive());

    auto squad = village().AddSquad(0, UnitType::Pirate);
    // A squad is a valid selection but not a building, and that is refused with an exception
    // instead of being ignored.
    controller->SelectMember(squad);
    EXPECT_THROW(menus->StopSelectedBuildingUpgrade(), std::invalid_argument);
}

TEST_F(UIVillageManagerTest, TheCollectButtonPaysTheLastSelectedProducerAndFliesWhatItPaid) {
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    profile->Treasures().SetValue(1000);
    // At one coin every 6 seconds, 45 coins take 270 seconds; the extra second keeps the last coin
    // clear of the boundary.
    clock->AdvanceSeconds(45 * 6.0 + 1.0);
    processor->RunRound();
    Frames(1);
    ASSERT_EQ(processor->GetCount(ResourceType::Coins), 45);
    const int coins = profile->Coins().Value();

    controller->SelectMember(FirstOf(BuildingType::TownHall));
    menus->CollectResourceButton();
    EXPECT_EQ(profile->Coins().Value(), coins) << "not a producer";

    // The manager remembers its own last member, apart from the controller's selection. Setting it
    // and then clearing the controller shows which of the two the button uses.
    menus->SetLastSelectedVillageMember(treasury);
    controller->ClearSelectedMember();  // a drag may have cleared the controller's selection
    TapButton(selected->_collectButton);
    EXPECT_EQ(profile->Coins().Value(), coins + 45);
    auto& effect = ResourcesCollectionEffect::Instance();
    int sprites = 0;
    // Each comparison adds 1 or 0, so other children of the parent are left out of the count.
    for (engine::Transform* child : effect.spritesParent->children()) sprites += child->gameObject().name() == "FlyingCoins";
    EXPECT_EQ(sprites, 3) << "45 Coins fly as 3 sprites";
}

}  // namespace
}  // namespace village_test
