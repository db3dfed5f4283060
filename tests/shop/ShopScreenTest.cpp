// The shop screen's parts: the way to each section, the chest carousel, the exchange and Gem
// pack tiles, the buy popup in its three modes and the drop chances.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "foundation/config/ChestConfig.h"
#include "services/store/IStoreClient.h"
#include "shop/IAPController.h"
#include "shop/ScrollChest.h"
#include "shop/ScrollShop.h"
#include "shop/UIShop.h"
#include "shop/UIShopConfirmMenu.h"
#include "shop/UIShopExchangeElement.h"
#include "shop/UIShopGemsElement.h"
#include "shop/UIShopInfoChance.h"
#include "tests/shop/ShopFixture.h"
#include "ui/ScrollHelper.h"
#include "ui/UIExtensions.h"

namespace {

using shop_test::ShopFixture;
using UI::UIShop::UIShopConfirmMenu;
using UI::UIShop::UIShopInfoChance;

// Builds the shop's widgets from bare engine objects, fills their reference fields by hand and,
// for those that prepare themselves at start-up, runs a frame or two before looking at them. A tap
// is then a direct onClick.Invoke or BuyResource call, and its effect is read back from the
// profile's balances, label texts, active flags and the journal of screen and dialog calls. A
// purchase that comes up short passes to the fixture's exchange dialog, whose button TapExchange
// presses. The split of the drop chances is checked as plain arithmetic, without a runtime.
engine::Text& Label(const std::string& name) { return engine::GameObject::Create(name).AddComponent<engine::Text>(); }

// The popup with every part it shows or hides.
struct Popup {
    // Needs a booted runtime, because it creates scene objects. The popup ends up inactive, so a
    // test that finds it active knows that one of the Select calls opened it.
    Popup() {
        menu = &engine::GameObject::Create("Popup").AddComponent<UIShopConfirmMenu>();
        engine::GameObject& buy = engine::GameObject::Create("Buy");
        buy.AddComponent<engine::Image>();
        menu->_buyButton = &buy.AddComponent<engine::Button>();
        menu->_infoButton = &engine::GameObject::Create("Info").AddComponent<engine::Button>();
        menu->_menuName = &Label("Name");
        menu->_cardsCountText = &Label("CardsCountText");
        menu->_cardsCount = &engine::GameObject::Create("CardsCount");
        menu->_countText = &Label("Count");
        menu->_price = &Label("Price");
        menu->_priceImage = &engine::GameObject::Create("PriceImage").AddComponent<engine::Image>();
        menu->_priceImageHolder = &engine::GameObject::Create("PriceHolder");
        menu->_fullPrice = &Label("FullPrice");
        menu->_image = &engine::GameObject::Create("Image").AddComponent<engine::Image>();
        info = &engine::GameObject::Create("Chances").AddComponent<UIShopInfoChance>();
        info->_commonChance = &Label("Common");
        info->_rareChance = &Label("Rare");
        info->_epicChance = &Label("Epic");
        info->_legendChance = &Label("Legend");
        menu->_infoChance = info;
        menu->_vfx = &engine::UI::Rect(engine::UI::CreateUIObject("Vfx"));
        menu->gameObject().SetActive(false);
    }
    // Runs whatever the last Select call left bound to the button, without pointer input or a
    // frame in between.
    void Tap() { menu->_buyButton->onClick.Invoke(); }
    // What shows: count label, cards block, info button, price, currency holder, store price.
    std::string Shown() const {
        // One digit a part, in the order given above: "011110" means no count label, then cards
        // block, info button, price and currency holder on, and no store price. Comparing the
        // whole string also catches a part left over from the previous mode.
        auto bit = [](bool on) { return on ? '1' : '0'; };
        return {bit(menu->_countText->gameObject().activeSelf()), bit(menu->_cardsCount->activeSelf()),
                bit(menu->_infoButton->gameObject().activeSelf()), bit(menu->_price->gameObject().activeSelf()),
                bit(menu->_priceImageHolder->activeSelf()), bit(menu->_fullPrice->gameObject().activeSelf())};
    }
    UIShopConfirmMenu* menu = nullptr;
    UIShopInfoChance* info = nullptr;
};

class ShopScreenTest : public ShopFixture {
protected:
    // The base fixture has to be up before BootShop, and both must be done before a test creates
    // its own objects.
    void SetUp() override {
        ShopFixture::SetUp();
        BootShop();
    }
    void Frames(int count) { runtime->RunFrames(count); }
};

// ---- UIShop

class UIShopTest : public ShopScreenTest {};

// Five section numbers lead to four anchors: 5 goes to the same Gems anchor as 1 but reports
// nothing, and 0 goes to the chests, also without a report.
TEST_F(UIShopTest, EachSectionNumberScrollsToItsAnchorAndOnlyTheResourceSectionsReport) {
    // A 1000-tall view over 5000 of content, the four anchors 1000 apart.
    engine::GameObject& view = engine::UI::CreateUIObject("View");
    engine::RectTransform& viewRect = engine::UI::Rect(view);
    // With 1000 visible out of 5000 there are 4000 units of travel, so the four anchors give four
    // different scroll positions.
    viewRect.SetSizeDelta({1000.0f, 1000.0f});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = engine::UI::Rect(engine::UI::CreateUIObject("Content", &viewRect));
    // Anchored and pivoted at the top left, so the sections' negative y offsets run downwards from
    // the top of the content: -700, -1700, -2700 and -3700.
    content.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    content.SetPivot({0.0f, 1.0f});
    content.SetSizeDelta({1000.0f, 5000.0f});
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectTransform* anchors[4];
    for (int i = 0; i < 4; ++i) {
        anchors[i] = &engine::UI::Rect(engine::UI::CreateUIObject("Section" + std::to_string(i), &content));
        anchors[i]->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        anchors[i]->SetSizeDelta({0.0f, 400.0f});
        anchors[i]->SetAnchoredPosition({0.0f, -700.0f - 1000.0f * static_cast<float>(i)});
    }
    auto& helper = view.AddComponent<UI::Elements::ScrollHelper>();
    helper._scrollRect = &scroll;
    auto& shop = engine::GameObject::Create("Shop").AddComponent<UIShop>();
    shop._scrollHelper = &helper;
    shop._screensScroll = strip;
    shop._chestsRect = anchors[0];
    shop._gemsRect = anchors[1];
    shop._boardsRect = anchors[2];
    shop._coinsRect = anchors[3];
    // Lets the new components start and the layout settle before the first scroll is asked for.
    Frames(2);

    struct Case {
        int index;
        int anchor;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {"Transition to resource in shop Gems"}},
        {2, 2, {"Transition to resource in shop Boards"}},
        {3, 3, {"Transition to resource in shop Coins"}},
        {5, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Starts each case away from its target: the topmost section from the bottom (0), the
        // others from the top (1). Without this a call that moved nothing could pass.
        scroll.SetVerticalNormalizedPosition(c.anchor == 0 ? 0.0f : 1.0f);
        journal.lines.clear();
        recorder->resources.clear();
        shop.MoveToShopCategory(c.index);
        // The move takes several frames; sixty are enough for it to come to rest before the
        // position is read.
        Frames(60);
        // Every section number also brings the screen strip to screen 0, once.
        EXPECT_EQ(journal.lines, std::vector<std::string>{"screen 0"});
        EXPECT_EQ(recorder->resources, c.reported);
        // The expected position comes from the shared GetNormalizedScroll helper, so this checks
        // that the right anchor was reached, not the formula for the position.
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), UIExtensions::GetNormalizedScroll(scroll, *anchors[c.anchor]), 1e-3f);
    }
}

// ---- ScrollShop

class ScrollShopTest : public ShopScreenTest {
protected:
    // Takes the number of toggles separately from the three chests so that a test can leave some
    // chests without one. The chests are added in the order small, large, huge, which makes them
    // indices 0, 1 and 2 for OnChestSelected.
    void Build(int toggles) {
        carousel = &engine::GameObject::Create("Carousel").AddComponent<ScrollShop>();
        carousel->_cardCollection = cards;
        carousel->_priceText = &Label("Price");
        engine::GameObject& buy = engine::GameObject::Create("Purchase");
        buy.AddComponent<engine::Image>();
        carousel->_purchaseButton = &buy.AddComponent<engine::Button>();
        carousel->_exchangeResourceMenu = exchange;
        engine::GameObject& items = engine::GameObject::Create("Items");
        for (Enums::ChestType type : {Enums::ChestType::SmallBox, Enums::ChestType::LargeBox, Enums::ChestType::HugeBox}) {
            engine::GameObject& item = engine::UI::CreateUIObject(std::string(EnumName(type)), &items.transform());
            auto& chest = item.AddComponent<ScrollChest>();
            chest._chestType = type;
            chest._count = &Label("Count");
            chest._fx = &engine::GameObject::Create("Fx");
            chest._selfButton = &engine::GameObject::Create("Self").AddComponent<engine::Button>();
            carousel->_scrollChests.emplace_back(&chest);
        }
        for (int i = 0; i < toggles; ++i)
            carousel->_toggles.emplace_back(&engine::GameObject::Create("Toggle").AddComponent<engine::Toggle>());
        // Runs start-up only after the chests and toggles are in their lists; the carousel selects
        // its first chest here, with no call from the test.
        Frames(2);
    }
    // One digit a toggle in list order, so "001" means that just the third is on. With fewer
    // toggles than chests the string is shorter too.
    std::string TogglesOn() const {
        std::string on;
        for (const auto& toggle : carousel->_toggles) on += toggle->isOn() ? '1' : '0';
        return on;
    }
    ScrollShop* carousel = nullptr;
};

TEST_F(ScrollShopTest, SelectingAChestLeavesOnlyItsToggleOnAndShowsItsPrice) {
    Build(3);
    // State straight after Build: chest 0 is selected and priced at 500 Coins.
    EXPECT_EQ(TogglesOn(), "100");
    EXPECT_EQ(carousel->_priceText->text(), "500");
    carousel->OnChestSelected(nullptr, 2);
    EXPECT_EQ(TogglesOn(), "001");
    EXPECT_EQ(carousel->_priceText->text(), "1500");
    EXPECT_EQ(carousel->current.Get(), carousel->_scrollChests[2].Get());
    EXPECT_FALSE(carousel->_scrollChests[2]->_selfButton->gameObject().activeSelf()) << "the centred chest needs no tap";
    EXPECT_TRUE(carousel->_scrollChests[0]->_selfButton->gameObject().activeSelf());
    EXPECT_EQ(carousel->_scrollChests[2]->_count->text(), "x12");
}

TEST_F(ScrollShopTest, FewerTogglesThanChestsAndIndicesOutsideTheChestsAreErrorsNotCrashes) {
    Build(1);
    // One toggle for three chests is reported once at start-up, not once for each chest that lacks
    // one.
    EXPECT_EQ(capture.Of(engine::LogType::Error).size(), 1u);
    carousel->OnChestSelected(nullptr, 2);
    EXPECT_EQ(carousel->current.Get(), carousel->_scrollChests[2].Get());
    // Chest 2 has no toggle, yet it becomes current and the single toggle, which belongs to chest
    // 0, goes off.
    EXPECT_EQ(TogglesOn(), "0");
    carousel->OnChestSelected(nullptr, 7);
    carousel->OnChestSelected(nullptr, -1);
    EXPECT_EQ(carousel->current.Get(), carousel->_scrollChests[2].Get()) << "the selection stays";
    // One error from Build and one for each index out of range, 7 and -1. Selecting chest 2
    // without a toggle adds none.
    EXPECT_EQ(capture.Of(engine::LogType::Error).size(), 3u);
}

TEST_F(ScrollShopTest, ShortCoinsAreOfferedForGemsFirstAndTheChestOpensAfterPaying) {
    Build(3);
    Profile().Coins().SetValue(300);
    Profile().Gems().SetValue(10);
    const int cardsBefore = CardsTotal();
    // The small chest costs 500 and the player has 300, so the tap offers the missing 200 Coins
    // instead of opening anything.
    carousel->_purchaseButton->onClick.Invoke();
    EXPECT_EQ(exchange->_priceText->text(), "2") << "200 Coins at one Gem a hundred";
    EXPECT_EQ(Coins(), 300) << "nothing charged at the offer";
    EXPECT_EQ(CardsTotal(), cardsBefore);
    // Paying carries straight on to the purchase: 10 - 2 = 8 Gems, 300 + 200 - 500 = 0 Coins, and
    // the three cards arrive without a second tap on the purchase button.
    TapExchange();
    EXPECT_EQ(Gems(), 8);
    EXPECT_EQ(Coins(), 0) << "200 bought, then 500 paid";
    EXPECT_EQ(CardsTotal(), cardsBefore + 3);
    EXPECT_EQ(army_test::StubOpening::opened.size(), 1u);
}

TEST_F(ScrollShopTest, EnoughCoinsOpenTheChestAtOnceAndTheHugeBoxCostsCoins) {
    Build(3);
    carousel->OnChestSelected(nullptr, 2);
    Profile().Coins().SetValue(1600);
    Profile().Gems().SetValue(50);
    carousel->_purchaseButton->onClick.Invoke();
    // 1600 - 1500 = 100. The 50 Gems stay as they were, which shows that no exchange took place.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Gems(), 50);
    // An absolute total, so it relies on the card collection being empty before this chest.
    EXPECT_EQ(CardsTotal(), 12);
}

// ---- UIShopInfoChance

TEST(UIShopInfoChanceTest, ShowsTheShareEachRarityGetsFromTheTablesBounds) {
    // The table's numbers are nested upper bounds, not shares: each rarity gets its bound less the
    // next rarer one, and common gets what is left. With 0.2, 0.08 and 0.02 that is 0.8 common,
    // 0.2 - 0.08 = 0.12 rare, 0.08 - 0.02 = 0.06 epic and 0.02 legendary.
    struct Case {
        float rare, epic, legendary;
        UIShopInfoChance::Shares shares;
    };
    const Case cases[] = {
        {0.2f, 0.08f, 0.02f, {0.8f, 0.12f, 0.06f, 0.02f}},
        {0.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
        // Bounds out of order never give a negative share.
        {0.1f, 0.3f, 0.05f, {0.7f, 0.0f, 0.25f, 0.05f}},
    };
    for (const Case& c : cases) {
        ChestConfig row;
        row.rareChanse = c.rare;
        row.epicChance = c.epic;
        row.legendaryChance = c.legendary;
        const auto shares = UIShopInfoChance::SharesOf(row);
        // Compared with a tolerance, since the shares come from float subtraction. In the third
        // case rare would be 0.1 - 0.3, so it is held at 0, and common is 1 - 0.3 = 0.7 from the
        // largest bound; the four still add up to 1.
        EXPECT_NEAR(shares.common, c.shares.common, 1e-5f);
        EXPECT_NEAR(shares.rare, c.shares.rare, 1e-5f);
        EXPECT_NEAR(shares.epic, c.shares.epic, 1e-5f);
        EXPECT_NEAR(shares.legendary, c.shares.legendary, 1e-5f);
    }
}

// ---- UIShopConfirmMenu

class UIShopConfirmMenuTest : public ShopScreenTest {};

// One popup goes through all the modes in turn, so each Select call must also switch off what the
// mode before it had on.
TEST_F(UIShopConfirmMenuTest, EachModeShowsItsOwnPartsAndAChestItsChances) {
    Popup popup;
    Profile().Coins().SetValue(400);
    popup.menu->SelectChest(Enums::ChestType::SmallBox, [] {});
    EXPECT_TRUE(popup.menu->gameObject().activeSelf());
    EXPECT_EQ(popup.Shown(), "011110");
    EXPECT_EQ(popup.menu->_menuName->text(), "Small Chest");
    EXPECT_EQ(popup.menu->_cardsCountText->text(), "Cards\nx 3");
    EXPECT_EQ(popup.menu->_price->text(), "500");
    EXPECT_EQ(popup.menu->_price->color(), popup.menu->_red) << "400 Coins against 500";
    EXPECT_EQ(popup.info->_commonChance->text(), "80%");
    EXPECT_EQ(popup.info->_rareChance->text(), "12%");
    EXPECT_EQ(popup.info->_epicChance->text(), "6%");
    EXPECT_EQ(popup.info->_legendChance->text(), "2%");

    // The arguments after the type are the price, 10, and then the amount, 1000; the amount is
    // shown with a thousands separator.
    popup.menu->SelectResource(ResourceType::Boards, 10, 1000, [] {});
    EXPECT_EQ(popup.Shown(), "100110");
    EXPECT_EQ(popup.menu->_menuName->text(), "Buy Boards?");
    EXPECT_EQ(popup.menu->_countText->text(), "x 1,000");

    // Gem packs are sold for store money: the full price replaces both the price label and its
    // currency holder, and there is no callback to pass.
    popup.menu->SelectGems(GemsId::crystalls_big_pack);
    EXPECT_EQ(popup.Shown(), "100001");
    EXPECT_EQ(popup.menu->_menuName->text(), "Buy Gems?");
    EXPECT_EQ(popup.menu->_countText->text(), "x 1,200");

    // Comes back from the Gem pack mode, so the cards block, info button and currency price have
    // to reappear. The balance is still 400 Coins, well under 1500.
    popup.menu->SelectChest(Enums::ChestType::HugeBox, [] {});
    EXPECT_EQ(popup.Shown(), "011110");
    EXPECT_FLOAT_EQ(popup.menu->_image->transform().localScale().x, UIShopConfirmMenu::HugeBoxScale);
    EXPECT_EQ(popup.menu->_price->color(), popup.menu->_red) << "the HugeBox is priced in Coins";
    // Exactly the price counts as enough. The chest is selected again so that the colour is worked
    // out against the new balance.
    Profile().Coins().SetValue(1500);
    popup.menu->SelectChest(Enums::ChestType::HugeBox, [] {});
    EXPECT_EQ(popup.menu->_price->color(), popup.menu->_white);
}

TEST_F(UIShopConfirmMenuTest, TheBuyButtonRunsOnlyTheLastStepThenHidesAndTheVfxTurnsOnlyWhileShown) {
    Popup popup;
    std::vector<std::string> ran;
    popup.menu->SelectResource(ResourceType::Coins, 5, 500, [&] { ran.push_back("first"); });
    // Replaces the step of the call before it; if the steps piled up, one tap would buy twice.
    popup.menu->SelectResource(ResourceType::Coins, 5, 500, [&] { ran.push_back("second"); });
    Frames(30);
    const float turned = popup.menu->_vfx->localEulerAngles().z;
    EXPECT_GT(turned, 1.0f);
    // Opened by hand, since a resource purchase does not show the chances; otherwise the check
    // that they close would pass without proving anything.
    popup.info->gameObject().SetActive(true);
    popup.Tap();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(popup.menu->gameObject().activeSelf());
    EXPECT_FALSE(popup.info->gameObject().activeSelf()) << "the chances go with the popup";
    // The same number of frames that turned the effect before must leave its angle unchanged once
    // the popup is hidden.
    Frames(30);
    EXPECT_FLOAT_EQ(popup.menu->_vfx->localEulerAngles().z, turned);
}

// ---- UIShopExchangeElement

class UIShopExchangeElementTest : public ShopScreenTest {
protected:
    // Sets the type, amount and labels before the frame runs, because the tile writes its cost
    // label during start-up. Each call makes a new tile; all of them share the one popup and
    // exchange dialog.
    UIShopExchangeElement& Tile(ResourceType type, int count) {
        auto& tile = engine::GameObject::Create("Tile").AddComponent<UIShopExchangeElement>();
        tile._resourceType = type;
        tile._targetResourceCount = count;
        tile._targetResourceCountText = &Label("Amount");
        tile._gemsCostText = &Label("Cost");
        tile._shopConfirmMenu = popup->menu;
        tile._exchangeResourceMenu = exchange;
        Frames(1);
        return tile;
    }
    void SetUp() override {
        ShopScreenTest::SetUp();
        popup.emplace();
    }
    // Optional so that it can be built inside SetUp: a plain member would be constructed with the
    // fixture, before the runtime exists.
    std::optional<Popup> popup;
};

TEST_F(UIShopExchangeElementTest, SellsItsAmountAtTheDialogsRateTestingTheGemsAtTheTap) {
    // The rate is one Gem a hundred and at least one: 1,000 Boards cost 10, 500 Coins cost 5 (50 -
    // 5 = 45), and 50 Coins still cost 1. Having 9 Gems against 10 leaves both balances alone and
    // opens the dialog.
    struct Case {
        const char* name;
        ResourceType type;
        int count;
        int gems;
        int gemsAfter;
        int boughtAfter;
        std::vector<std::string> dialog;
    };
    const Case cases[] = {
        {"1,000 Boards with 10 Gems", ResourceType::Boards, 1000, 10, 0, 1000, {}},
        {"1,000 Boards with 9 Gems", ResourceType::Boards, 1000, 9, 9, 0, {"show dialog"}},
        {"500 Coins with 50 Gems", ResourceType::Coins, 500, 50, 45, 500, {}},
        {"50 Coins cost one Gem", ResourceType::Coins, 50, 1, 0, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile().Gems().SetValue(c.gems);
        Profile().Resource(c.type)->SetValue(0);
        journal.lines.clear();
        UIShopExchangeElement& tile = Tile(c.type, c.count);
        EXPECT_EQ(tile._gemsCostText->text(), std::to_string(tile.GemsCost()));
        // Only opens the popup and colours the price; the charge waits for the popup's own button.
        tile.BuyResource();
        EXPECT_EQ(popup->menu->_price->color(), c.gems >= tile.GemsCost() ? popup->menu->_white : popup->menu->_red);
        EXPECT_EQ(Gems(), c.gems) << "nothing is charged before the buy button";
        popup->Tap();
        EXPECT_EQ(Gems(), c.gemsAfter);
        EXPECT_EQ(Profile().Resource(c.type)->Value(), c.boughtAfter);
        EXPECT_EQ(journal.lines, c.dialog);
        if (!c.dialog.empty()) {
            EXPECT_EQ(exchange->_priceText->text(), "") << "Gems are not sold for Gems";
            // With Gems as the missing resource, the dialog's button closes the menus and goes to
            // screen 0 instead of selling.
            TapExchange();
            EXPECT_EQ(journal.lines, (std::vector<std::string>{"show dialog", "close menus", "screen 0"}));
        }
    }
}

TEST_F(UIShopExchangeElementTest, GemsSpentBetweenOpeningAndTheTapLeadToTheDialog) {
    Profile().Gems().SetValue(10);
    UIShopExchangeElement& tile = Tile(ResourceType::Boards, 1000);
    tile.BuyResource();
    // The popup opened with exactly enough. Dropping to 4 before the tap shows that the balance is
    // tested again at that moment, so nothing is charged or granted on the old result.
    Profile().Gems().SetValue(4);
    popup->Tap();
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(Profile().Boards().Value(), 0);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"show dialog"});
}

TEST_F(UIShopExchangeElementTest, AGemsTileShowsItsMoneyPriceAndSellsNothing) {
    auto& tile = engine::GameObject::Create("GemsTile").AddComponent<UIShopExchangeElement>();
    tile._resourceType = ResourceType::Gems;
    tile._targetResourceCount = 100;
    // Set before the first frame, as the cost label is filled from it at start-up. A Gems tile
    // shows this money price where other tiles show their cost in Gems.
    tile._priceRealMoney = 0.99f;
    tile._gemsCostText = &Label("Cost");
    tile._shopConfirmMenu = popup->menu;
    Frames(1);
    EXPECT_EQ(tile._gemsCostText->text(), "0.99$");
    tile.BuyResource();
    // The popup starts inactive, so this proves that BuyResource returned without opening it.
    EXPECT_FALSE(popup->menu->gameObject().activeSelf());
}

}  // namespace
