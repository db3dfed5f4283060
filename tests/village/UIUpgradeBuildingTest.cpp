/*
 * Opens a building's upgrade panel in a running village and checks what it shows, what it charges
 * and when it refuses. Control runs from selecting a building, through the member menu's Upgrade
 * button, to the panel, whose own button either starts the upgrade, hands over to the exchange
 * menu when Boards are short, or stays locked while a requirement is unmet. Balances are set on
 * the shared profile and read back after each tap, so a charge or its absence shows as an exact
 * number.
 */
#include "village/ui/UIUpgradeBuilding.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/UIExchangeResource.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/ui/UIBuildingRequirements.h"
#include "village/ui/UIRequirementElement.h"

namespace village_test {
namespace {

using UI::UIVillage::UIRequirementElement;
using UI::UIVillage::UIUpgradeBuilding;

class UIUpgradeBuildingTest : public VillageSceneFixture {
protected:
    UIUpgradeBuilding& Panel() { return *menus->_uiUpgradeBuilding.Get(); }
    // The selected building's upgrade panel, opened with the menu's Upgrade button.
    void OpenFor(const std::shared_ptr<Building>& building) {
        controller->SelectMember(building);
        TapButton(selected->_upgradeButton);
        // An ASSERT here leaves this helper and not the calling test, which then carries on with
        // its own checks.
        ASSERT_TRUE(Shown(&Panel()));
    }
    // Collects the cards in the panel's own order as non-owning pointers, so the result is good
    // for as long as the panel keeps those cards.
    std::vector<UIRequirementElement*> Requirements() {
        std::vector<UIRequirementElement*> found;
        for (auto& card : Panel()._requirementsBuilding->RequirementsBuildings()) found.push_back(card.Get());
        return found;
    }
    // A missing label reads as an empty string, so a card may lack a label or leave it blank and
    // compare the same.
    static std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text() : std::string(); }
};

TEST_F(UIUpgradeBuildingTest, ExactlyThePriceInBoardsStartsTheUpgradeAndLeavesNone) {
    OpenVillage();
    auto townHall = FirstOf(BuildingType::TownHall);
    OpenFor(townHall);
    EXPECT_EQ(Panel()._buildingName->text(), "Town Hall (Lvl.2)") << "named with the level it reaches";
    EXPECT_EQ(Panel()._upgradePriceText->text(), "200");
    EXPECT_TRUE(Requirements().empty());
    EXPECT_TRUE(Panel()._upgradeButton->interactable());
    EXPECT_TRUE(Panel()._buildingDescription->gameObject().activeSelf());
    EXPECT_FALSE(Panel()._requirementsBuilding->gameObject().activeSelf());
    // Set after the panel is open and equal to the price, so that 200 - 200 leaves exactly 0.
    profile->Boards().SetValue(200);
    TapButton(Panel()._upgradeButton);
    EXPECT_TRUE(townHall->Upgrading());
    EXPECT_EQ(profile->Boards().Value(), 0);
    EXPECT_TRUE(Shown(selected)) << "back to the member's menu, now with its running step";
    EXPECT_TRUE(selected->_cancelButton->gameObject().activeSelf());

    // Calls the panel directly, since the menu it was opened from has already taken its place.
    Panel().StartUpgrade();
    EXPECT_EQ(profile->Boards().Value(), 0) << "an upgrading building starts nothing and costs nothing";
}

TEST_F(UIUpgradeBuildingTest, TooFewBoardsAreOfferedForGemsAndTheUpgradeStartsAfterThePurchase) {
    OpenVillage();
    auto townHall = FirstOf(BuildingType::TownHall);
    // The price is 200, so 50 Boards are missing and the exchange menu must offer exactly those.
    profile->Boards().SetValue(150);
    const int gems = profile->Gems().Value();
    OpenFor(townHall);
    TapButton(Panel()._upgradeButton);
    auto* exchange = dynamic_cast<UIExchangeResource*>(menus->_exchangeResourceMenu.Get());
    ASSERT_TRUE(Shown(exchange));
    EXPECT_EQ(exchange->_priceText->text(), "1") << "50 Boards";
    TapButton(exchange->_buyButton);
    EXPECT_TRUE(townHall->Upgrading());
    // 150 held plus 50 bought minus the price of 200 gives 0.
    EXPECT_EQ(profile->Boards().Value(), 0);
    EXPECT_EQ(profile->Gems().Value(), gems - 1);
}

TEST_F(UIUpgradeBuildingTest, UnmetRequirementsShowAsCardsAndKeepTheButtonDeaf) {
    OpenVillage();
    // A Treasury at level 5 needs player level index 4 and TownHall level 5 (both from row 5).
    auto treasury = village().AddBuilding(5, BuildingType::Treasury);
    // Far more than enough Boards, so the locked button can be due to the requirements alone.
    profile->Boards().SetValue(100000);
    OpenFor(treasury);
    const auto cards = Requirements();
    ASSERT_EQ(cards.size(), 2u);
    // Player level index 4 is displayed counting from 1, hence 5.
    EXPECT_EQ(TextOf(cards[0]->_levelInCenterText), "5");
    EXPECT_EQ(TextOf(cards[0]->_underText), "LVL 5");
    EXPECT_EQ(TextOf(cards[1]->_underText), "LVL 6") << "the town hall's level, shown from 1";
    EXPECT_EQ(TextOf(cards[1]->_levelInCenterText), "");
    EXPECT_FALSE(Panel()._upgradeButton->interactable());
    EXPECT_NE(Panel()._upgradeButton->GetComponent<engine::Image>()->material, nullptr) << "greyed";
    EXPECT_TRUE(Panel()._requirementsBuilding->gameObject().activeSelf());
    EXPECT_FALSE(Panel()._buildingDescription->gameObject().activeSelf());
    // A locked button passes no tap on, so the handler is called directly to show that it refuses
    // by itself.
    Panel().OnUpgradeButtonClick();
    EXPECT_FALSE(treasury->Upgrading());
    EXPECT_EQ(profile->Boards().Value(), 100000);
}

TEST_F(UIUpgradeBuildingTest, TheTownHallNeverAsksForATownHall) {
    // Both rows carry an HQ_LVL of 3, which would be unmet for a town hall still at level 0 if the
    // panel applied it to the town hall itself.
    UseTables({{"TownHall", "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY\n0,1500,0,10,5,3,0,1000\n1,2200,200,60,30,3,0,2000"}});
    OpenVillage();
    OpenFor(FirstOf(BuildingType::TownHall));
    EXPECT_TRUE(Requirements().empty());
}

}  // namespace
}  // namespace village_test
