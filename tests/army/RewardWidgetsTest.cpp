// The reward widgets as the home scene's templates make them: the level reward cards and their
// flags, the resource card and the building card's look; and the shipyard window's cards
// following the ships.
#include <gtest/gtest.h>

#include "army/BuildingCard.h"
#include "army/ChestCard.h"
#include "army/LevelRewardCard.h"
#include "army/ResourceCard.h"
#include "army/ShipyardMenu.h"
#include "army/SquadCard.h"
#include "content/army/ArmyTemplates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Sprite.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/assets/TemplateContainer.h"
#include "tests/army/CardScreenFixture.h"

namespace army_test {
namespace {

// Builds reward widgets from templates under one holder on the home scene's StartCanvas, fills
// them through their setters and reads back texts, images and active states. KindOf sorts a card
// by the child widget found in it, which lets the spawn test compare a level's cards with what
// Configs gives for that level. ShowOpening and ShowCheckMark are static and outlive a test, so
// TearDown has to put them back. A second fixture covers the shipyard window, whose cards must
// keep up with the ship count in ShipStorage.
class RewardWidgetsTest : public CardScreenFixture {
protected:
    void SetUp() override {
        CardScreenFixture::SetUp();
        OpenHome();
        holder = &engine::UI::CreateUIObject("Holder", &engine::UIScript::Find("StartCanvas")->transform());
    }
    void TearDown() override {
        LevelRewardCard::ShowOpening = true;
        LevelRewardCard::ShowCheckMark = false;
        CardScreenFixture::TearDown();
    }
    // The template must carry T where GetComponent finds it, because the pointer is dereferenced
    // at once.
    template <class T>
    T& Make(const engine::Template& from) {
        return *engine::Instantiate(from, &holder->transform()).template GetComponent<T>();
    }
    engine::GameObject* holder = nullptr;
};

// What a reward card holds, in one word.
std::string KindOf(const LevelRewardCard& card) {
    // Unlocked units and paid cards both hold a SquadCard, so the active count image is what tells
    // them apart: shown means "cards", hidden or absent means "unit".
    if (const auto* squad = card.GetComponentInChildren<SquadCard>())
        return squad->_countImage && squad->_countImage->gameObject().activeSelf() ? "cards" : "unit";
    if (card.GetComponentInChildren<BuildingCard>()) return "building";
    if (card.GetComponentInChildren<ChestCard>()) return "chest";
    if (card.GetComponentInChildren<ResourceCard>()) return "amount";
    return "empty";
}

TEST_F(RewardWidgetsTest, ALevelsRewardsComeUnitsBuildingsChestThenAmountsEachOnlyWhenThere) {
    const Configs& configs = Configs::Instance();
    // The position in this list is a kind's rank in the required order, from 0 for a unit to 4 for
    // an amount.
    const std::vector<std::string> order{"unit", "building", "chest", "cards", "amount"};
    bool sawCards = false;
    bool sawUnlock = false;
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        std::vector<engine::Ref<LevelRewardCard>> cards;
        LevelRewardCard::SpawnOnHandler(content::army::LevelRewardCardTemplate(), holder->transform(), level, cards);
        const auto [u1, u2] = configs.UnlockedLevelUnits(level);
        const auto [b1, b2] = configs.UnlockedLevelBuildings(level);
        const auto amounts = configs.GetLevelReward(level);
        // The expected counts come straight from Configs. An optional adds 1 when it has a value,
        // and each resource that is not zero gets a card of its own, so a reward of 5 gems, 0
        // coins and 2 boards would want two "amount" cards.
        std::map<std::string, int> want{{"unit", int(u1.has_value()) + int(u2.has_value())},
                                        {"building", int(b1.has_value()) + int(b2.has_value())},
                                        {"chest", int(configs.GetLevelChest(level).has_value())},
                                        {"cards", int(configs.GetLevelCards(level).has_value())},
                                        {"amount", int(amounts.gems != 0) + int(amounts.coins != 0) + int(amounts.boards != 0)}};
        std::map<std::string, int> got;
        std::size_t last = 0;
        for (const auto& card : cards) {
            const std::string kind = KindOf(*card);
            ++got[kind];
            const std::size_t at = static_cast<std::size_t>(std::find(order.begin(), order.end(), kind) - order.begin());
            // Equal ranks are allowed, as two units may follow each other. Unit, unit, chest gives
            // 0, 0, 2 and passes, while chest then building gives 2 then 1 and fails.
            EXPECT_GE(at, last) << kind << " out of order";
            last = at;
        }
        // A kind that was not spawned reads as 0 from got, so a missing card fails here just as a
        // surplus one does.
        for (const auto& [kind, n] : want) EXPECT_EQ(got[kind], n) << kind;
        // These two flags guard against an empty success: if no level had an unlock or paid cards,
        // the comparisons above would match zero with zero and prove nothing.
        sawUnlock = sawUnlock || want["unit"] + want["building"] > 0;
        sawCards = sawCards || want["cards"] > 0;
        // The cards go before the next level is spawned, so they do not pile up under the shared
        // holder.
        for (auto& card : cards) engine::DestroyImmediate(card->gameObject());
    }
    EXPECT_TRUE(sawUnlock) << "the shipped levels unlock something";
    EXPECT_TRUE(sawCards) << "some shipped level pays cards";
}

TEST_F(RewardWidgetsTest, PaidCardsShowTheirCountAndNeverTheOpenedName) {
    auto& card = Make<LevelRewardCard>(content::army::LevelRewardCardTemplate());
    card.SetCards(UnitType::AFlockOfShards, 7);
    const auto* squad = card.GetComponentInChildren<SquadCard>();
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->UnitType(), UnitType::AFlockOfShards);
    EXPECT_EQ(squad->_countHandler->text(), "7");
    EXPECT_TRUE(squad->_countImage->gameObject().activeSelf());
    // This check needs ShowOpening to be true, the value TearDown restores. With it a card filled
    // by SetUnitType shows OpenedText, so a different name here means that SetCards does not
    // follow the flag.
    EXPECT_NE(squad->_name->text(), LevelRewardCard::OpenedText);
}

TEST_F(RewardWidgetsTest, TheFlagsDecideTheOpenedNameAndTheCheckMark) {
    // The middle case turns both flags off together and the last one turns off the check mark
    // alone, which shows that the opened name does not depend on the check mark.
    const struct {
        bool opening, checkMark;
    } cases[] = {{true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opening << c.checkMark);
        // Both flags are set before the cards are made and filled, so they are in place whichever
        // of those steps reads them.
        LevelRewardCard::ShowOpening = c.opening;
        LevelRewardCard::ShowCheckMark = c.checkMark;
        auto& unit = Make<LevelRewardCard>(content::army::LevelRewardCardTemplate());
        unit.SetUnitType(UnitType::Pirate);
        auto& building = Make<LevelRewardCard>(content::army::LevelRewardCardTemplate());
        building.SetBuildingType(BuildingType::Shipyard);
        auto& chest = Make<LevelRewardCard>(content::army::LevelRewardCardTemplate());
        chest.SetChestType(Enums::ChestType::SmallBox);
        // Comparing the match itself with the flag covers both directions: the opened text must be
        // there when the flag is on and absent when it is off.
        EXPECT_EQ(unit.GetComponentInChildren<SquadCard>()->_name->text() == LevelRewardCard::OpenedText, c.opening);
        EXPECT_EQ(building.GetComponentInChildren<BuildingCard>()->_name->text() == LevelRewardCard::OpenedText, c.opening);
        // The chest's text is the same in all three cases, so ShowOpening must not reach it,
        // although the check mark below applies to chests too.
        EXPECT_EQ(chest.GetComponentInChildren<ChestCard>()->_text->text(), LevelRewardCard::ChestText);
        for (LevelRewardCard* card : {&unit, &building, &chest})
            EXPECT_EQ(card->_checkMark->gameObject().activeSelf(), c.checkMark);
    }
}

TEST_F(RewardWidgetsTest, AResourceCardShowsItsIconAndThePlusAmount) {
    auto& card = Make<ResourceCard>(Scriptables::GetScriptable<TemplateContainer>()->ResourceCard());
    card.SetReward(ResourceType::Gems, 50);
    EXPECT_EQ(card._text->text(), "+50");
    const Sprite gems = Scriptables::GetScriptable<SpriteList>()->FindResourceSprite(ResourceType::Gems);
    ASSERT_TRUE(card._image->sprite());
    // The sprites are compared by name, which does not require the card to hold the same object as
    // the list.
    EXPECT_EQ(card._image->sprite()->name, Drawable(gems)->name);
}

TEST_F(RewardWidgetsTest, EveryBuildingCardWearsTheUniqueColours) {
    const auto colours = Scriptables::GetScriptable<RarityToColor>();
    ASSERT_TRUE(colours);
    for (BuildingType type : {BuildingType::TownHall, BuildingType::Shipyard, BuildingType::Treasury}) {
        SCOPED_TRACE(EnumName(type));
        auto& card = Make<BuildingCard>(Scriptables::GetScriptable<TemplateContainer>()->BuildingCard());
        card.SetBuildingType(type);
        // Three different buildings are tried against one fixed rarity, so a colour that varied
        // with the building type would fail.
        EXPECT_TRUE(card._rarityImage->color() == colours->GetColorForRarity(Rarity::Unique));
        EXPECT_FALSE(card._name->text().empty());
    }
}

// Adds nothing to the card screen fixture, but gives the shipyard window its own suite without the
// reward holder and flags.
class ShipyardMenuTest : public CardScreenFixture {};

TEST_F(ShipyardMenuTest, TheWindowKeepsACardPerShipNumberedInOrderWithTheFirstLevelInItsTitle) {
    OpenHome();
    engine::GameObject& window = engine::UI::CreateUIObject("Shipyard", &engine::UIScript::Find("StartCanvas")->transform());
    // The window stays inactive while the menu's fields are filled, so that activating it finds
    // the template, the grid and the storage in place.
    window.SetActive(false);
    auto& menu = window.AddComponent<ShipyardMenu>();
    menu.cardTemplate = content::army::ShipyardCardTemplate();
    menu.gridLayout = &engine::UI::Rect(window);
    menu._shipStorage = engine::UIScript::Find("Army")->GetComponent<ShipStorage>();
    ShipStorage& storage = *menu._shipStorage.Get();
    // The argument is one less than the number of ships: 2 gives the three cards expected below,
    // and 3 later gives four.
    storage.UpdateShipsCount(2);
    window.SetActive(true);
    Frames(1);
    ASSERT_EQ(menu.cards.size(), 3u);
    for (std::size_t i = 0; i < menu.cards.size(); ++i) {
        // Cards are indexed from 0 but numbered from 1, so the card at index 2 shows "3".
        EXPECT_EQ(menu.cards[i]->_numberText->text(), std::to_string(i + 1));
        EXPECT_EQ(menu.cards[i]->_title->text(), "Ship (Lvl.1)");
        EXPECT_FALSE(menu.cards[i]->_lockImage->gameObject().activeSelf());
    }
    // The shipyard rises while the window is open: a fourth card at once.
    storage.UpdateShipsCount(3);
    // No frame runs between the update and this check, so the new card has to be added during the
    // call itself.
    EXPECT_EQ(menu.cards.size(), 4u);
    EXPECT_EQ(menu.cards.back()->_numberText->text(), "4");
}

}  // namespace
}  // namespace army_test
