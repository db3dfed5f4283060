// The chest roll on small "Chests" tables, and buying a chest through its popups.
#include "tests/army/ArmyFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "army/ChestButton.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "tests/army/ChestStubs.h"

namespace army_test {
namespace {

using Enums::ChestType;

// Rows in the tests below follow these twelve columns and leave U1 to U3 empty. Count is the
// number of cards in a chest, UnitTypeCount the most unit types they may be spread over, and the
// three chances are upper bounds for one draw, not separate probabilities.
const char* const ChestsHeader = "Type,Level,Count,RareChance,EpicChance,LegendaryChance,Price,UnitTypeCount,U1,U2,U3,Name\n";

// Rolls chests from small tables written for each test. Where the exact draws matter, a script
// stands in for the random source; elsewhere many real rolls are judged together.
class ChestButtonTest : public ArmyFixture {
protected:
    void TearDown() override {
        // The random source and the list of opened rewards are shared by the whole program, so a
        // script left in place would feed its draws to the next test.
        engine::Random::SetSource(nullptr);
        StubOpening::opened.clear();
        ArmyFixture::TearDown();
    }
    void BootWithRows(const std::string& rows) {
        // The table goes in before Boot, so that the booted services work from these rows.
        SetTable("Chests", ChestsHeader + rows);
        Boot();
    }
    ScriptedDraws& Script() {
        // The local pointer ends with this call, so the returned reference lives only as long as
        // the random source holds the script, at most until the next SetSource.
        auto draws = std::make_shared<ScriptedDraws>();
        engine::Random::SetSource(draws);
        return *draws;
    }
    // Goes straight to the roll from the table, past the fixed reward that GetChestReward gives at
    // level index 2.
    static ChestReward Roll(ChestType type = ChestType::SmallBox) { return ChestButton::GetChestRewardStandard(type); }
};

TEST_F(ChestButtonTest, LevelIndexTwoGivesThreeBuccaneersAndThreePiratesFromEveryChest) {
    Boot();
    SetLevel(2);
    for (ChestType type : EnumValues<ChestType>()) {
        SCOPED_TRACE(EnumName(type));
        const ChestReward reward = ChestButton::GetChestReward(type);
        EXPECT_EQ(reward, (ChestReward{{UnitType::Buccaneer, 3}, {UnitType::Pirate, 3}}));
    }
    // One report of each kind per chest type, and there are three types.
    EXPECT_EQ(Fired("Chest opening"), 3);
    EXPECT_EQ(Fired("Units added from chest"), 3);
    // The opening is reported before the cards.
    const auto opening = std::find(provider->names.begin(), provider->names.end(), "Chest opening");
    // The search stops at the opening, so getting that position back means that no card report
    // came before it.
    EXPECT_EQ(std::find(provider->names.begin(), opening, "Units added from chest"), opening);
}

TEST_F(ChestButtonTest, TypesComeInTheOrderOfTheirFirstDraw) {
    // Four cards over at most two types, with thresholds of 0.25, 0.05 and 0.01.
    BootWithRows("SmallBox,0,4,0.25,0.05,0.01,100,2,,,,Small");
    // Commons are Militia, Pirate, Sailor; a draw of a third type is made again.
    Script()
        .Value(0.9f).Index(2, 3)
        .Value(0.9f).Index(0, 3)
        .Value(0.9f).Index(1, 3)
        .Value(0.9f).Index(2, 3)
        .Value(0.1f).Index(0, 2)
        .Value(0.9f).Index(0, 3);
    // The first two draws fix the types as Sailor and Militia. Pirate would be a third, so it is
    // dropped and the next draw gives a second Sailor. The 0.1 lies under 0.25 and lands on a rare
    // unit, again a third type, so the pool itself is drawn anew and gives the second Militia. Six
    // draws make four cards.
    EXPECT_EQ(Roll(), (ChestReward{{UnitType::Sailor, 2}, {UnitType::Militia, 2}}));
}

TEST_F(ChestButtonTest, EachThresholdBoundsTheSameDraw) {
    BootWithRows("SmallBox,0,1,0.5,0.2,0.05,100,1,,,,Small");
    struct Case {
        float v;
        UnitType unit;  // the pool's first member
    };
    // One value is held against the bounds from the rarest up: under 0.05 is legendary, under 0.2
    // epic, under 0.5 rare, and the rest common. The values sit close to either side of each
    // bound, and 0 and 1 cover the ends.
    const Case cases[] = {
        {0.0f, UnitType::Stormbringer}, {0.04f, UnitType::Stormbringer}, {0.06f, UnitType::Centurion},
        {0.19f, UnitType::Centurion},   {0.21f, UnitType::Buccaneer},    {0.49f, UnitType::Buccaneer},
        {0.51f, UnitType::Militia},     {1.0f, UnitType::Militia},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        // Index 0 takes the first member of whichever pool the value chose, so the unit tells
        // which pool it was.
        Script().Value(c.v).Index(0, 3);
        EXPECT_EQ(Roll(), (ChestReward{{c.unit, 1}}));
    }
}

TEST_F(ChestButtonTest, RowsAndPoolsThatGiveLittleOrNothing) {
    struct Case {
        const char* name;
        std::vector<UnitRow> units;
        std::string row;
        // No script is set here, so the draws are random, and repeating the roll gives an unwanted
        // outcome many chances to appear.
        int rolls;
        std::function<void(const ChestReward&)> check;
    };
    // The second field of a unit row is the level at which the unit unlocks, so rows above the
    // player's level leave the pools empty and the chest gives nothing. A Unique unit is never
    // drawn, even when it is unlocked. With all chances at 1 the draws point at rarer pools that
    // are empty here, and all 5 cards must still come from the commons.
    const Case cases[] = {
        {"a count of 0", DefaultUnits, "SmallBox,0,0,0.5,0.2,0.05,100,2,,,,Small", 20,
         [](const ChestReward& r) { EXPECT_TRUE(r.empty()); }},
        {"one type allowed", DefaultUnits, "SmallBox,0,7,0.5,0.2,0.05,100,1,,,,Small", 50,
         [](const ChestReward& r) {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r.begin()->second, 7);
         }},
        {"no legendary chance", DefaultUnits, "SmallBox,0,10,0,0,0,100,4,,,,Small", 200,
         [](const ChestReward& r) {
             EXPECT_FALSE(r.contains(UnitType::Stormbringer));
             EXPECT_FALSE(r.contains(UnitType::Centurion));
             EXPECT_FALSE(r.contains(UnitType::Buccaneer));
         }},
        {"nothing unlocked", {{UnitType::Militia, 3, "Common"}, {UnitType::Pirate, 3, "Common"}}, "SmallBox,0,5,0.5,0.2,0.05,100,2,,,,Small", 20,
         [](const ChestReward& r) { EXPECT_TRUE(r.empty()); }},
        {"only a unique unit", {{UnitType::AFlockOfShards, 0, "Unique"}, {UnitType::Pirate, 1, "Common"}}, "SmallBox,0,5,0.5,0.2,0.05,100,2,,,,Small",
         50, [](const ChestReward& r) { EXPECT_TRUE(r.empty()); }},
        {"a unique unit among commons", {{UnitType::AFlockOfShards, 0, "Unique"}, {UnitType::Pirate, 0, "Common"}},
         "SmallBox,0,5,1,1,1,100,2,,,,Small", 50,
         [](const ChestReward& r) { EXPECT_EQ(r, (ChestReward{{UnitType::Pirate, 5}})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables have to be in place before the boot inside BootWithRows.
        SetTable("UnitParameters", UnitsTable(c.units));
        BootWithRows(c.row);
        for (int i = 0; i < c.rolls; ++i) c.check(Roll());
    }
}

TEST_F(ChestButtonTest, ARowAllowingNoTypeGivesOneWithOneErrorPerRow) {
    // Allowances of 0 and -3 both count as one type, which then receives the full 6 or 4 cards.
    BootWithRows("SmallBox,0,6,0.5,0.2,0.05,100,0,,,,Small\nLargeBox,0,4,0.5,0.2,0.05,100,-3,,,,Large");
    for (int i = 0; i < 5; ++i) {
        const ChestReward small = Roll(ChestType::SmallBox);
        ASSERT_EQ(small.size(), 1u);
        EXPECT_EQ(small.begin()->second, 6);
        const ChestReward large = Roll(ChestType::LargeBox);
        ASSERT_EQ(large.size(), 1u);
        EXPECT_EQ(large.begin()->second, 4);
    }
    // Ten rolls log two errors, so a bad row is reported once and not on each roll.
    EXPECT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());
}

TEST_F(ChestButtonTest, OneSeedGivesTheSameRewards) {
    BootWithRows("LargeBox,0,8,0.4,0.12,0.03,400,3,,,,Large");
    const auto rolls = [] {
        // Seeding inside the lambda puts both runs at the same starting state. Seeding once
        // outside would let the second run carry on from where the first ended.
        engine::Random::InitState(2027);
        std::vector<ChestReward> rewards;
        for (int i = 0; i < 1000; ++i) rewards.push_back(Roll(ChestType::LargeBox));
        return rewards;
    };
    const auto first = rolls();
    EXPECT_EQ(rolls(), first);
    std::set<std::size_t> sizes;
    for (const auto& reward : first) sizes.insert(reward.size());
    EXPECT_GT(sizes.size(), 1u);  // not one reward over and over
}

// Shares of 100,000 one-card chests by pool and by member.
std::map<UnitType, double> Shares(int rolls) {
    // A unit that never drops gets no entry at all, so a reader has to check for the key before
    // using at().
    std::map<UnitType, double> shares;
    for (int i = 0; i < rolls; ++i)
        for (const auto& [type, count] : ChestButton::GetChestRewardStandard(ChestType::SmallBox)) shares[type] += count;
    // Dividing by the number of rolls gives a share only because each chest here holds a single
    // card.
    for (auto& [type, share] : shares) share /= rolls;
    return shares;
}

TEST_F(ChestButtonTest, PoolSharesFollowTheThresholds) {
    struct Pool {
        std::vector<UnitType> members;
        double share;
    };
    struct Case {
        const char* name;
        // Unlock level of both legendary units: 0 puts them in the pool, 5 keeps them out.
        int legendaryLevel;
        std::vector<Pool> pools;
    };
    // The expected shares are the gaps between the bounds: 0.05, then 0.2 - 0.05 = 0.15, 0.5 - 0.2
    // = 0.30 and 1 - 0.5 = 0.50. With no legendary unit unlocked, that 0.05 goes to the epic pool,
    // 0.15 + 0.05 = 0.20, and the other two stay as they are.
    const Case cases[] = {
        {"every pool filled", 0,
         {{{UnitType::Stormbringer, UnitType::Necromancer}, 0.05},
          {{UnitType::Centurion, UnitType::BurlySnowman}, 0.15},
          {{UnitType::Buccaneer, UnitType::Raider}, 0.30},
          {{UnitType::Militia, UnitType::Pirate, UnitType::Sailor}, 0.50}}},
        {"no legendary unit", 5,
         {{{UnitType::Centurion, UnitType::BurlySnowman}, 0.20},
          {{UnitType::Buccaneer, UnitType::Raider}, 0.30},
          {{UnitType::Militia, UnitType::Pirate, UnitType::Sailor}, 0.50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTable("UnitParameters",
                 UnitsTable({{UnitType::Militia, 0, "Common"}, {UnitType::Pirate, 0, "Common"}, {UnitType::Sailor, 0, "Common"},
                             {UnitType::Buccaneer, 0, "Rare"}, {UnitType::Raider, 0, "Rare"}, {UnitType::Centurion, 0, "Epic"},
                             {UnitType::BurlySnowman, 0, "Epic"}, {UnitType::Stormbringer, c.legendaryLevel, "Legendary"},
                             {UnitType::Necromancer, c.legendaryLevel, "Legendary"}}));
        BootWithRows("SmallBox,0,1,0.5,0.2,0.05,100,1,,,,Small");
        const auto shares = Shares(100'000);
        double total = 0;
        for (const Pool& pool : c.pools) {
            double poolShare = 0;
            for (UnitType member : pool.members) poolShare += shares.contains(member) ? shares.at(member) : 0.0;
            // For a share of 0.5 over 100,000 rolls the standard deviation is about 0.0016, so
            // 0.005 allows a little over three of them.
            EXPECT_NEAR(poolShare, pool.share, 0.005) << EnumName(pool.members[0]);
            // Members are held against the measured share of their pool, not the expected one, so
            // this checks only that the pool is split evenly.
            for (UnitType member : pool.members)
                EXPECT_NEAR(shares.at(member), poolShare / static_cast<double>(pool.members.size()), 0.01) << EnumName(member);
            total += poolShare;
        }
        // A total of 1 shows that no roll came up empty or gave a unit outside the listed pools.
        EXPECT_NEAR(total, 1.0, 1e-9);
    }
}

// Runs a purchase from button to opening with stub popups that record what they were shown.
// BuyChest only asks for confirmation. Pressing buy then either pays and opens the chest or offers
// the missing Coins, and buying those leads to the opening too. A test calls Buy first, since it
// boots the services and creates the button and the stubs.
class ChestButtonPurchaseTest : public ChestButtonTest {
protected:
    void Buy(bool withOpening = true) {
        // Without the stub component the overlay is created but has nothing that can play the
        // opening.
        engine::Template overlay{"AnimatedChest", [withOpening](engine::GameObject& root) {
                                     if (withOpening) root.AddComponent<StubOpening>();
                                 }};
        Boot({std::make_shared<TemplateContainer>(TemplateContainer::Data{._animatedChest = overlay})});
        SetLevel(0);
        auto& shop = engine::GameObject::Create("Shop");
        confirm = &shop.AddComponent<StubConfirm>();
        exchange = &shop.AddComponent<StubExchange>();
        drop = &shop.AddComponent<StubDrop>();
        auto& chest = engine::GameObject::Create("SmallBox");
        button = &chest.AddComponent<ChestButton>();
        // Links are set by hand on the new button, so that a test can take one away again.
        button->_collection = cards;
        button->_shopConfirmMenu = confirm;
        button->_exchangeResourceMenu = exchange;
        button->_droppedListUnits = drop;
    }
    int Coins() { return Profile().Coins().Value(); }
    int CardsTotal() {
        int total = 0;
        for (const auto& [type, count] : CardMap()) total += count;
        return total;
    }

    StubConfirm* confirm = nullptr;
    StubExchange* exchange = nullptr;
    StubDrop* drop = nullptr;
    ChestButton* button = nullptr;
};

TEST_F(ChestButtonPurchaseTest, WithEnoughCoinsTheBuyButtonPaysAddsTheCardsAndShowsTheOpening) {
    Buy();
    Profile().Coins().SetValue(250);
    button->BuyChest();
    ASSERT_EQ(confirm->shown, std::vector<ChestType>{ChestType::SmallBox});
    // Showing the popup must neither take Coins nor add cards; both wait for the buy button.
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(CardsTotal(), 0);

    confirm->PressBuy();

    EXPECT_EQ(Coins(), 150);
    ASSERT_EQ(StubOpening::opened.size(), 1u);
    const ChestReward& reward = StubOpening::opened[0];
    int total = 0;
    for (const auto& [type, count] : reward) {
        EXPECT_EQ(cards->GetCount(type), count);
        total += count;
    }
    EXPECT_EQ(total, 3);
    EXPECT_EQ(CardsTotal(), 3);
    // The map lists the types in the reward's order.
    std::vector<UnitType> order;
    for (const auto& [type, count] : CardMap()) order.push_back(type);
    std::vector<UnitType> rewardOrder;
    for (const auto& [type, count] : reward) rewardOrder.push_back(type);
    // This holds because the store was empty before the purchase, as checked above, so new types
    // are entered in the order in which the reward lists them.
    EXPECT_EQ(order, rewardOrder);
    EXPECT_EQ(drop->shown, std::vector<ChestReward>{reward});
    EXPECT_TRUE(exchange->offers.empty());
    EXPECT_EQ(Fired("Chest opening"), 1);
}

TEST_F(ChestButtonPurchaseTest, ShortCoinsAreOfferedExactlyAndBuyingThemOpensTheChest) {
    Buy();
    Profile().Coins().SetValue(30);
    button->BuyChest();
    confirm->PressBuy();
    // The chest costs 100 and the player has 30, so exactly 70 are offered. Buying them brings the
    // Coins to 100, and the chest then takes them all.
    ASSERT_EQ(exchange->offers, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Coins, 70}}));
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(CardsTotal(), 0);

    exchange->Buy();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CardsTotal(), 3);
    EXPECT_EQ(StubOpening::opened.size(), 1u);
}

TEST_F(ChestButtonPurchaseTest, CoinsFallingWhileThePopupIsOpenAreCheckedAgain) {
    Buy();
    Profile().Coins().SetValue(150);
    button->BuyChest();
    Profile().Coins().SetValue(60);
    confirm->PressBuy();
    // The Coins are counted when buy is pressed, not when the popup opened: 150 would have been
    // enough, but 60 leave 40 to offer.
    EXPECT_EQ(exchange->offers, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Coins, 40}}));

    // The exchange's follow-up, or any other caller, finds the Coins short again.
    Profile().Coins().SetValue(99);
    // One Coin short of the price. Open checks the balance itself, logs one error and changes
    // nothing.
    button->Open();
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(CardsTotal(), 0);
    EXPECT_TRUE(StubOpening::opened.empty());
    EXPECT_EQ(Fired("Chest opening"), 0);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ChestButtonPurchaseTest, MissingRowsAndLinksShowAndTakeNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // A missing collection is noticed only after the player confirms, so in that case the
        // popup still appears.
        bool confirmShown;
    };
    const Case cases[] = {
        {"no row at the player's level", [this] { SetLevel(1); }, false},
        {"no confirm popup", [this] { button->_shopConfirmMenu = nullptr; }, false},
        {"no card collection", [this] { button->_collection = nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new button and new stubs, so a link removed by the case before is back
        // and no popup counts as shown yet.
        Buy();
        Profile().Coins().SetValue(500);
        const int cardsBefore = CardsTotal();
        c.arrange();
        // Drops the lines logged while setting up, so that the single error counted below comes
        // from the purchase.
        capture.lines.clear();
        button->BuyChest();
        // Pressed even where the popup never appeared, and Coins and cards must still not move.
        confirm->PressBuy();
        EXPECT_EQ(confirm->shown.size(), c.confirmShown ? 1u : 0u);
        EXPECT_EQ(Coins(), 500);
        EXPECT_EQ(CardsTotal(), cardsBefore);
        EXPECT_TRUE(StubOpening::opened.empty());
        EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
    }
    // Opening straight away finds the row missing as well.
    SetLevel(1);
    button->Open();
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(StubOpening::opened.empty());
}

TEST_F(ChestButtonPurchaseTest, AnOverlayThatCannotPlayIsRemovedAndTheCardsStay) {
    Buy(false);
    // Exactly the price, which is enough and leaves 0.
    Profile().Coins().SetValue(100);
    button->Open();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CardsTotal(), 3);
    int warned = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the warnings
    // that begin with the button's own tag.
    for (const auto& warning : Warnings()) warned += warning.rfind("[ChestButton]", 0) == 0;
    EXPECT_EQ(warned, 1);
    // The overlay's removal takes effect as the frame runs, so one step has to pass before its
    // parent is checked for children.
    runtime->Step(0.02f);
    EXPECT_EQ(SafeAreaSingletone::Instance().transform().childCount(), 0);
}

}  // namespace
}  // namespace army_test
