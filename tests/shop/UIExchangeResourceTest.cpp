// The exchange dialog: the price rule, the green pay step, the red shop route, and what the
// button is bound to after each opening.
#include "shop/UIExchangeResource.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/input/IMenuSwitchboard.h"
#include "foundation/profile/PlayerData.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "tests/support/TestSupport.h"
#include "ui/ShelvesTip.h"

namespace {

// Checks the exchange dialog on its own, with fakes for the menus and the screen strip that append
// to one shared journal, so the order of their calls can be compared along with the purchase step.
// SetDescription opens the dialog, sets price, text and sprite, and binds the button; Tap then
// runs that binding against the balances of that moment. The outcome is either hide, pay and run
// the step, or close the menus and go to the shop screen, with no Gems spent.
class FakeSwitchboard : public engine::Component, public Quenth::IMenuSwitchboard {
public:
    bool AllIsInactive() const override { return true; }
    void CloseMenu() override { journal->push_back("close menus"); }
    void SetActiveExchangeResourceMenu(bool active) override { journal->push_back(active ? "show dialog" : "hide dialog"); }
    std::vector<std::string>* journal = nullptr;
};

class FakeStrip : public engine::Component, public IScreenStrip {
public:
    // Keeps the index and drops the second argument, so the journal cannot tell how the move was
    // asked for.
    void MoveToScreen(int index, bool) override { journal->push_back("screen " + std::to_string(index)); }
    std::vector<std::string>* journal = nullptr;
};

class UIExchangeResourceTest : public ::testing::Test {
protected:
    // Boots the runtime before any object is created, and clears the global configs and
    // scriptables so that nothing from an earlier test remains. The new profile is registered
    // before the dialog exists.
    void SetUp() override {
        runtime = atoll_test::BootEmptyRuntime(temp.path());
        Configs::Reset();
        Scriptables::Forget();
        profile = std::make_shared<PlayerData>();
        ASSERT_TRUE(Scriptables::Register({profile}));
        auto& menus = engine::GameObject::Create("Menus").AddComponent<FakeSwitchboard>();
        menus.journal = &journal;
        auto& strip = engine::GameObject::Create("Strip").AddComponent<FakeStrip>();
        strip.journal = &journal;
        dialog = &engine::GameObject::Create("Exchange").AddComponent<UIExchangeResource>();
        engine::GameObject& button = engine::GameObject::Create("Buy");
        buttonImage = &button.AddComponent<engine::Image>();
        dialog->_buyButton = &button.AddComponent<engine::Button>();
        dialog->_buyButton->targetGraphic = buttonImage;
        dialog->_priceText = &engine::GameObject::Create("Price").AddComponent<engine::Text>();
        dialog->_description = &engine::GameObject::Create("Question").AddComponent<engine::Text>();
        dialog->_villageManager = &menus;
        dialog->_screensScroll = &strip;
        // Two separate sprites, because Green tells them apart by pointer and not by content.
        dialog->_greenSprite = std::make_shared<engine::Sprite>();
        dialog->_redSprite = std::make_shared<engine::Sprite>();
    }
    // Without a step an empty function is passed, and without a description the dialog uses its
    // default question.
    void Open(ResourceType type, int count, bool withStep = true) {
        dialog->SetDescription(type, count, withStep ? std::function<void()>([this] { journal.push_back("step"); }) : nullptr,
                               std::nullopt);
    }
    void Tap() { dialog->_buyButton->onClick.Invoke(); }
    bool Green() const { return buttonImage->sprite() == dialog->_greenSprite; }
    // The runtime goes first: its components hold plain pointers to the journal and the dialog
    // uses the registered profile, so both must still be there while the scene is torn down.
    void TearDown() override {
        runtime.reset();
        Scriptables::Forget();
        Configs::Reset();
        engine::Resources::SetRoot({});
    }

    // Declared ahead of the runtime, so the folder is removed only after the runtime that uses it
    // is gone.
    atoll_test::TempDir temp{"atoll-shop"};
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;

    std::shared_ptr<PlayerData> profile;
    UIExchangeResource* dialog = nullptr;
    engine::Image* buttonImage = nullptr;
    std::vector<std::string> journal;
};

TEST_F(UIExchangeResourceTest, TheGemsPriceIsOneBelowAHundredElseAGemAHundred) {
    // Whole hundreds, rounded down, with a floor of one: 199 / 100 gives 1, 1250 / 100 gives 12,
    // and 0 and -40 are raised to 1.
    const std::pair<int, int> cases[] = {{1, 1}, {99, 1}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {1250, 12}, {0, 1}, {-40, 1}};
    for (auto [count, gems] : cases) {
        Open(ResourceType::Boards, count);
        EXPECT_EQ(dialog->GemsCost(), gems) << count;
        EXPECT_EQ(dialog->_priceText->text(), std::to_string(gems));
    }
}

TEST_F(UIExchangeResourceTest, WithGemsEnoughTheGreenButtonHidesPaysThenRunsTheStep) {
    profile->Gems().SetValue(3);
    // 250 Coins cost 2 Gems, leaving 3 - 2 = 1. The step writes down the balance it sees, which
    // proves that the Coins are credited before it runs.
    dialog->SetDescription(ResourceType::Coins, 250, [this] {
        journal.push_back("step sees " + std::to_string(profile->Coins().Value()) + " coins");
    }, std::nullopt);
    EXPECT_EQ(dialog->_description->text(), "You don't have enough resources. Do you want to buy:");
    EXPECT_TRUE(Green());
    EXPECT_EQ(profile->Gems().Value(), 3);  // opening charges nothing
    Tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"show dialog", "hide dialog", "step sees 250 coins"}));
    EXPECT_EQ(profile->Gems().Value(), 1);
}

TEST_F(UIExchangeResourceTest, ShortOfGemsOrAskedForGemsTheRedButtonLeadsToTheShop) {
    struct Case {
        ResourceType type;
        int count;
        int gems;
        std::string price;
    };
    // The first case is one Gem short of a price of 2. The second has 500 Gems and still gets the
    // red button and an empty price, because Gems are never exchanged for Gems.
    for (const Case& c : {Case{ResourceType::Coins, 250, 1, "2"}, Case{ResourceType::Gems, 40, 500, ""}}) {
        journal.clear();
        profile->Gems().SetValue(c.gems);
        Open(c.type, c.count);
        EXPECT_FALSE(Green());
        EXPECT_EQ(dialog->_priceText->text(), c.price);
        Tap();
        EXPECT_EQ(journal, (std::vector<std::string>{"show dialog", "close menus", "screen 0"}));
        EXPECT_EQ(profile->Gems().Value(), c.gems);
        EXPECT_EQ(profile->Coins().Value(), 0);
    }
}

TEST_F(UIExchangeResourceTest, ExactlyThePriceIsEnoughAndAStepIsOptional) {
    profile->Gems().SetValue(1);
    // 99 Logs cost the minimum of one Gem, which is all the profile has. Passing no step must
    // still complete the payment.
    Open(ResourceType::Logs, 99, false);
    EXPECT_TRUE(Green());
    Tap();
    EXPECT_EQ(profile->Logs().Value(), 99);
    EXPECT_EQ(profile->Gems().Value(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"show dialog", "hide dialog"}));
}

TEST_F(UIExchangeResourceTest, OnlyTheLastOpeningIsBoundToTheButton) {
    profile->Gems().SetValue(10);
    Open(ResourceType::Boards, 500);
    // Opened over the 500 Boards offer without a tap in between. Only 100 Treasures for one Gem go
    // through, so 10 - 1 = 9; had both bindings run, the Boards would have cost 5 more.
    dialog->SetDescription(ResourceType::Treasures, 100, [this] { journal.push_back("second step"); }, std::nullopt);
    Tap();
    EXPECT_EQ(profile->Boards().Value(), 0);
    EXPECT_EQ(profile->Treasures().Value(), 100);
    EXPECT_EQ(profile->Gems().Value(), 9);
    EXPECT_EQ(journal.back(), "second step");
}

TEST_F(UIExchangeResourceTest, GemsSpentWhileTheDialogWasOpenBuyNothing) {
    profile->Gems().SetValue(5);
    Open(ResourceType::Boards, 300);
    // 300 Boards cost 3 Gems, so the button was green at 5. With 2 left the tap takes the shop
    // route, and the step is not run.
    profile->Gems().SetValue(2);
    Tap();
    EXPECT_EQ(profile->Boards().Value(), 0);
    EXPECT_EQ(profile->Gems().Value(), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"show dialog", "close menus", "screen 0"}));
}

TEST_F(UIExchangeResourceTest, AGivenDescriptionIsFollowedByTheTypeAndCount) {
    // The dialog adds the type, the count in brackets and the question mark itself, so the caller
    // passes only the start of the sentence.
    dialog->SetDescription(ResourceType::Coins, 250, nullptr, std::string("Buy the missing"));
    EXPECT_EQ(dialog->_description->text(), "Buy the missing Coins (250)?");
}

}  // namespace
