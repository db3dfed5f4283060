/*
 * Drives the village's building shop through its menus, from the offer to a placed building. A
 * test may swap a balance table before the village opens, then sets the player's Boards and Gems,
 * taps a card and follows the exchange and confirmation menus. A purchase runs in that order: too
 * few Boards lead to the exchange, enough lead to the confirmation, and only its yes takes the
 * price and places the building. The checks read the shop's lists, the texts on screen, the
 * profile's balances and the village itself.
 */
#include "village/BuilderController.h"

#include <gtest/gtest.h>

#include "foundation/camera/CameraController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "shop/UIExchangeResource.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/Temple.h"
#include "village/ui/UIBuildingCard.h"
#include "village/ui/UIBuildingInfo.h"

namespace village_test {
namespace {

using Types = std::vector<BuildingType>;

class BuilderControllerTest : public VillageSceneFixture {
protected:
    // A failed assertion here leaves only this helper, and the calling test runs on with the shop
    // closed, so look at this failure first.
    void OpenShop() {
        engine::GameObject* build = &menus->_lowerButtons->transform().Find("Build")->gameObject();
        TapObject(*build);
        Frames(1);  // the cards are laid out
        ASSERT_TRUE(Shown(shop));
    }
    UIBuildingCard* Card(BuildingType type) {
        for (auto& card : shop->Cards())
            if (card && card->BuildingType() == type) return card.Get();
        return nullptr;
    }
    Types CardTypes() {
        Types types;
        for (auto& card : shop->Cards()) types.push_back(card->BuildingType());
        return types;
    }
    UIExchangeResource& Exchange() { return *dynamic_cast<UIExchangeResource*>(menus->_exchangeResourceMenu.Get()); }
    std::string ConfirmText() { return Confirm()._description->text(); }
    // Every free cell taken by a prop.
    void FillTheGrid() {
        // The empty body is meant: AddProp does the work and its result ends the loop once no
        // further prop can be placed.
        while (village().AddProp(PropType::StoneSmall)) {
        }
        Frames(1);
    }
};

TEST_F(BuilderControllerTest, ANewPlayerIsOfferedWhatTheShippedTablesAllowAndSeesTheRestGreyed) {
    OpenVillage();
    OpenShop();
    // TownHall and Shipyard are owned; Barracks needs TownHall level 1 and Temple 4; Wall comes
    // only with a wall limit, which is 0 at player level 0.
    EXPECT_EQ(shop->AvaliableBuildings(), (Types{BuildingType::Treasury, BuildingType::Workshop}));
    // Barracks is in this list though it gets no card: being unavailable and being shown greyed
    // are separate decisions.
    EXPECT_EQ(shop->GetUnavaibleBuildings(shop->AvaliableBuildings()),
              (Types{BuildingType::Barracks, BuildingType::Wall, BuildingType::Temple}));
    EXPECT_EQ(CardTypes(), (Types{BuildingType::Treasury, BuildingType::Workshop, BuildingType::Wall, BuildingType::Temple}))
        << "offered first, then greyed; never Barracks";
    EXPECT_EQ(Card(BuildingType::Treasury)->idFiller->GetId(), "shop.card.Treasury");
    EXPECT_EQ(Card(BuildingType::Workshop)->idFiller->GetId(), "shop.card.Workshop");
    EXPECT_FALSE(Card(BuildingType::Wall)->idFiller->GetId()) << "greyed cards get no id";
    EXPECT_EQ(Card(BuildingType::Workshop)->_buildingName->text(), "Workshop");
    EXPECT_EQ(Card(BuildingType::Workshop)->_priceText->text(), "50");
    EXPECT_EQ(Card(BuildingType::Treasury)->_imagesToMakeInactive[0]->material, nullptr);
    EXPECT_NE(Card(BuildingType::Temple)->_imagesToMakeInactive[0]->material, nullptr) << "greyed";
    EXPECT_EQ(Quenth::CameraController::Instance().targetZoom, 0.0f) << "the shop shows the whole island";
}

TEST_F(BuilderControllerTest, ABoughtOrStoredTypeLeavesTheOfferWhileWallsStayUntilTheirLimit) {
    // The first row allows three walls at player level 0, in place of the shipped 0. The swap
    // comes before OpenVillage so that the village opens with it.
    UseTables({{"WallsCount", "Level,Count\n0,3\n1,4\n2,8\n3,12\n4,16\n5,20\n6,24\n7,28\n8,32\n9,36"}});
    OpenVillage();
    EXPECT_EQ(shop->AvaliableBuildings(), (Types{BuildingType::Treasury, BuildingType::Workshop, BuildingType::Wall}));
    auto treasury = village().AddBuilding(-1, BuildingType::Treasury);
    EXPECT_EQ(shop->AvaliableBuildings(), (Types{BuildingType::Workshop, BuildingType::Wall})) << "also while it is built";
    // Taken out of the village and put in the store, so only the stored copy can keep the type off
    // the offer.
    village().RemoveMember(treasury);
    store->AddBuilding(BuildingType::Treasury, -1);
    EXPECT_EQ(shop->AvaliableBuildings(), (Types{BuildingType::Workshop, BuildingType::Wall})) << "a stored type is owned";

    // Three walls meet the limit of 3. Levels count from 0, so the info below shows level 0 as
    // Lvl.1.
    for (int i = 0; i < 3; ++i) village().AddBuilding(0, BuildingType::Wall);
    OpenShop();
    EXPECT_EQ(shop->AvaliableBuildings(), (Types{BuildingType::Workshop}));
    UIBuildingCard* wall = Card(BuildingType::Wall);
    ASSERT_TRUE(wall) << "at its limit a wall shows greyed";
    TapObject(wall->gameObject());
    UI::UIVillage::UIBuildingInfo& info = *menus->_buildingInfo.Get();
    EXPECT_TRUE(Shown(&info));
    EXPECT_EQ(info._memberNameText->text(), "Wall (Lvl.1)");
    EXPECT_FALSE(info.RequiredToShowMenu());
    info.CloseBuildingInfo();
    EXPECT_TRUE(menus->AllIsInactive()) << "closing a type's info closes every menu";
}

TEST_F(BuilderControllerTest, MissingBoardsAreBoughtForGemsAndThePriceIsTakenOnTheYes) {
    // A Treasury priced 150.
    UseTables({{"Treasury", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT\n0,800,150,10,10,0,0,500,600\n1,1100,150,60,20,1,0,900,900"}});
    OpenVillage();
    // 50 Boards short of 150. The exchange adds just those and takes a Gem before the confirmation
    // appears; the 150 go only with the yes, leaving 0.
    profile->Boards().SetValue(100);
    const int gems = profile->Gems().Value();
    OpenShop();
    TapObject(Card(BuildingType::Treasury)->gameObject());
    ASSERT_TRUE(Shown(&Exchange()));
    EXPECT_EQ(Exchange()._description->text(), UIExchangeResource::Description);
    EXPECT_EQ(Exchange()._priceText->text(), "1") << "50 Boards cost a Gem";
    EXPECT_EQ(profile->Boards().Value(), 100) << "nothing charged yet";

    TapButton(Exchange()._buyButton);
    EXPECT_EQ(profile->Boards().Value(), 150);
    EXPECT_EQ(profile->Gems().Value(), gems - 1);
    ASSERT_TRUE(Shown(&Confirm()));
    EXPECT_EQ(Confirm()._menuName->text(), "Confirm");
    EXPECT_EQ(ConfirmText(), "Are you sure you want to spend 150 Boards to buy Treasury(Lvl.1)?");

    TapButton(Confirm()._confirmButton);
    auto treasury = FirstOf(BuildingType::Treasury);
    ASSERT_TRUE(treasury);
    // Level -1 stands for a building not yet finished; the Lvl.1 named in the confirmation is
    // level 0, the one under construction.
    EXPECT_EQ(treasury->Level(), -1);
    EXPECT_TRUE(treasury->Upgrading()) << "the construction starts by itself";
    EXPECT_EQ(profile->Boards().Value(), 0);
    EXPECT_TRUE(menus->AllIsInactive());
}

TEST_F(BuilderControllerTest, ATempleConfirmationNamesItsPriceAndTheTempleGetsItsTitanAtOnce) {
    // The first row has 0 in both HQ_LVL and PLAYER_LVL, which opens the Temple to a new player,
    // and costs 300. With exactly 300 Boards the card leads straight to the confirmation, without
    // the exchange.
    UseTables({{"Temple", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL\n0,3000,300,3600,200,0,0\n1,4500,6000,14400,500,6,7\n2,6500,12000,43200,1000,8,9"}});
    OpenVillage();
    profile->Boards().SetValue(300);
    OpenShop();
    TapObject(Card(BuildingType::Temple)->gameObject());
    EXPECT_EQ(ConfirmText(), "Are you sure you want to spend 300 Boards to buy Temple(Lvl.1)?");
    TapButton(Confirm()._confirmButton);
    auto temple = std::dynamic_pointer_cast<Temple>(FirstOf(BuildingType::Temple));
    ASSERT_TRUE(temple);
    EXPECT_EQ(temple->Level(), -1);
    // The titan is there while the Temple is still at level -1, not only after it is built.
    EXPECT_EQ(temple->TitanIndex(), 0);
    EXPECT_EQ(profile->Boards().Value(), 0);
}

TEST_F(BuilderControllerTest, NoAnswersTheShopAgainAndBoardsGoneMeanwhileBuyNothing) {
    OpenVillage();
    profile->Boards().SetValue(50);
    OpenShop();
    TapObject(Card(BuildingType::Workshop)->gameObject());
    TapButton(Confirm()._cancelButton);
    EXPECT_TRUE(Shown(shop)) << "no goes back to the shop";
    EXPECT_FALSE(Shown(&Confirm()));

    TapObject(Card(BuildingType::Workshop)->gameObject());
    // The price of 50 was covered when the card was tapped. Lowering the Boards while the question
    // is open makes the yes check again, and the 10 left must stay.
    profile->Boards().SetValue(10);
    TapButton(Confirm()._confirmButton);
    EXPECT_EQ(FirstOf(BuildingType::Workshop), nullptr);
    EXPECT_EQ(profile->Boards().Value(), 10);
}

TEST_F(BuilderControllerTest, AFullGridBuysNothingNotEvenTheMissingBoards) {
    OpenVillage();
    FillTheGrid();
    const int gems = profile->Gems().Value();
    struct Case {
        int boards;
    };
    // Both amounts must stop at the full grid before either menu opens; otherwise the player could
    // pay Gems for Boards that no building can use.
    for (const Case c : {Case{50}, Case{10}}) {
        SCOPED_TRACE(c.boards);
        profile->Boards().SetValue(c.boards);
        OpenShop();
        TapObject(Card(BuildingType::Treasury)->gameObject());
        EXPECT_FALSE(Shown(&Confirm()));
        EXPECT_FALSE(Shown(&Exchange()));
        EXPECT_EQ(profile->Boards().Value(), c.boards);
        EXPECT_EQ(profile->Gems().Value(), gems);
        EXPECT_EQ(FirstOf(BuildingType::Treasury), nullptr);
        menus->CloseMenu();
    }
}

TEST_F(BuilderControllerTest, WithoutBoardsOrGemsTheExchangeLeadsAwayAndNothingIsBought) {
    OpenVillage();
    profile->Boards().SetValue(0);
    profile->Gems().SetValue(0);
    OpenShop();
    TapObject(Card(BuildingType::Treasury)->gameObject());
    ASSERT_TRUE(Shown(&Exchange()));
    // With 0 Gems the same button buys nothing and moves to the shop screen, so neither balance
    // may fall below 0.
    TapButton(Exchange()._buyButton);
    EXPECT_TRUE(menus->AllIsInactive()) << "the red button closes the village menus";
    EXPECT_EQ(ScreensScroll::Instance().CurrentScreenIndex(), UIExchangeResource::ShopScreenIndex) << "it leads to the shop screen";
    EXPECT_EQ(profile->Boards().Value(), 0);
    EXPECT_EQ(profile->Gems().Value(), 0);
    EXPECT_EQ(FirstOf(BuildingType::Treasury), nullptr);
}

}  // namespace
}  // namespace village_test
