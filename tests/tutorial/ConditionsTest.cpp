/*
 * Tests the conditions that decide whether a tutorial scenario may start. Most are written as the
 * JSON a scenario file would hold, read by ScenarioReader and asked through IsSatisfied, while the
 * test changes the state around them: the saved game type, a fake battle, the profile, or
 * components registered with the executor. Others are built in code, some of them to count how
 * often they are asked. Absent state is tested too: no battle manager, card list, screen strip or
 * decks.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "army/CardCollectionController.h"
#include "battle/flow/Decks.h"
#include "engine/scene/GameObject.h"
#include "campaign/Campaign.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/conditions/ScenarioCondition.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/conditions/ICondition.h"
#include "ui/ScreensScroll.h"
#include "village/Village.h"

using namespace Tutorial::Conditions;

namespace atoll_test {
namespace {

class ConditionsFixture : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        Frames(1);
    }
    // A condition record read from its file form.
    static std::shared_ptr<ScenarioCondition> Read(const std::string& condition) {
        // Wraps the text in a minimal scenario, so "{}" gives one whose StartCondition is an empty
        // record. A failed read is reported with its place and reason and returns null.
        auto r = Tutorial::Scenario::ScenarioReader::Read(R"({"Id": "C", "Steps": [{}], "StartCondition": )" + condition + "}");
        EXPECT_TRUE(r.scenario) << r.where << ": " << r.why;
        return r.scenario ? r.scenario->StartCondition : nullptr;
    }
    static bool Holds(const std::string& condition) { return Read(condition)->IsSatisfied(); }

    // The filler has its id before the marker is added, so the marker joins an object that can
    // already be identified.
    engine::GameObject& Element(const std::string& id) {
        engine::GameObject& go = engine::GameObject::Create(id);
        go.AddComponent<UI::Highlights::StaticIdFiller>()._id = id;
        go.AddComponent<UI::Highlights::IdMarker>();
        return go;
    }
};

// These empty subclasses share the set-up and give each group of conditions a suite name of its
// own.
class ScenarioConditionTest : public ConditionsFixture {};
class GameTypeConditionTest : public ConditionsFixture {};
class BattleConditionTest : public ConditionsFixture {};
class CardCountConditionTest : public ConditionsFixture {};
class ActivityObjectConditionTest : public ConditionsFixture {};
class BuildingCountAndLevelConditionTest : public ConditionsFixture {};
class OrConditionTest : public ConditionsFixture {};
class CampaignConditionsTest : public ConditionsFixture {};
class StripAndDeckConditionsTest : public ConditionsFixture {};

// Counts how often it is asked.
template <class Base>
class Counted : public Base {
public:
    // The answer stays public so a test can change it between two asks. Deriving from Base lets
    // the object fill that condition's own slot in a ScenarioCondition.
    explicit Counted(bool answer) : answer(answer) {}
    bool IsSatisfied() override {
        ++asked;
        return answer;
    }
    bool answer;
    int asked = 0;
};

TEST_F(ScenarioConditionTest, AnEmptyRecordHoldsAndTheTestStopsAtTheFirstFailureInKeyOrder) {
    EXPECT_TRUE(Holds("{}"));
    ScenarioCondition c;
    auto scene = std::make_shared<Counted<CurrentSceneCondition>>(true);
    auto battle = std::make_shared<Counted<BattleCondition>>(true);
    auto cards = std::make_shared<Counted<CardCountCondition>>(false);
    // The slots are filled in another order than they are asked in. CardCount comes first and
    // fails, so the other two are not asked; once it turns true, each of them has been asked
    // exactly once.
    c.CurrentScene = scene;
    c.Battle = battle;
    c.CardCount = cards;
    EXPECT_FALSE(c.IsSatisfied());
    EXPECT_EQ(cards->asked, 1);
    EXPECT_EQ(scene->asked, 0) << "CardCount is tested first and fails";
    cards->answer = true;
    EXPECT_TRUE(c.IsSatisfied());
    EXPECT_EQ(scene->asked, 1);
    EXPECT_EQ(battle->asked, 1);
    // An empty OrCondition fails on its own, so the record would fail too if this slot were looked
    // at.
    c.Or = std::make_shared<OrCondition>();
    EXPECT_TRUE(c.IsSatisfied()) << "the list of present conditions was built at the first test and is kept";
}

TEST_F(GameTypeConditionTest, DefaultsHoldInEveryGameAndAnIndexNarrowsTheMission) {
    struct Case {
        GameType type;
        int mission;
        const char* condition;
        bool holds;
    };
    // The type may be given by name or by number; 4 matches Campaign. Without a type the index
    // alone decides, as in the Training game on mission 7, and without an index missions 0 and 5
    // both pass. LaunchedMission needs a Campaign game as well as the index: mission 2 of a Usual
    // game fails.
    const Case cases[] = {
        {GameType::Usual, 0, R"({"GameType": {}})", true},
        {GameType::Tutorial, 3, R"({"GameType": {}})", true},
        {GameType::Campaign, 5, R"({"GameType": {"SavedGameType": "Campaign"}})", true},
        {GameType::Campaign, 0, R"({"GameType": {"SavedGameType": "Campaign"}})", true},
        {GameType::Usual, 0, R"({"GameType": {"SavedGameType": "Campaign"}})", false},
        {GameType::Campaign, 2, R"({"GameType": {"SavedGameType": 4, "CampaignMapIndex": 2}})", true},
        {GameType::Campaign, 3, R"({"GameType": {"SavedGameType": 4, "CampaignMapIndex": 2}})", false},
        {GameType::Training, 7, R"({"GameType": {"CampaignMapIndex": 7}})", true},
        {GameType::Campaign, 2, R"({"LaunchedMission": {"RequiredMissionIndex": 2}})", true},
        {GameType::Usual, 2, R"({"LaunchedMission": {"RequiredMissionIndex": 2}})", false},
    };
    for (const Case& c : cases) {
        GameStartType::SetSavedGameType(c.type);
        GameStartType::SetCampaignMapIndex(c.mission);
        EXPECT_EQ(Holds(c.condition), c.holds) << c.condition << " in " << EnumName(c.type) << " " << c.mission;
    }
}

TEST_F(BattleConditionTest, WithoutABattleManagerTheBattleIsNeitherStartedNorOver) {
    // Started and Over default to false and are compared with the battle, so an empty record asks
    // for one that has neither started nor ended.
    EXPECT_TRUE(Holds(R"({"Battle": {}})"));
    EXPECT_FALSE(Holds(R"({"Battle": {"Started": true}})"));
    EXPECT_FALSE(Holds(R"({"Battle": {"Over": true}})"));
    EXPECT_FALSE(Holds(R"({"BattleWin": {}})"));
    EXPECT_FALSE(engine::GameObject::Find("BattleManager")) << "testing makes no manager";
}

TEST_F(BattleConditionTest, ItFollowsTheRegisteredBattleAndAWonBattleStopsTheHand) {
    auto& battle = FakeBattle::Create();
    EXPECT_TRUE(Holds(R"({"Battle": {}})"));
    battle.started = true;
    EXPECT_FALSE(Holds(R"({"Battle": {}})"));
    EXPECT_TRUE(Holds(R"({"Battle": {"Started": true}})"));
    // The hand is set going so that the side effect of BattleWin shows: while the condition fails
    // the hand keeps playing, and once it holds the hand is stopped.
    UI::Highlights::DragPointer::Instance().ShowDragToRight();
    EXPECT_FALSE(Holds(R"({"BattleWin": {}})"));
    EXPECT_TRUE(UI::Highlights::DragPointer::Instance().Playing());
    battle.over = true;
    EXPECT_TRUE(Holds(R"({"Battle": {"Started": true, "Over": true}})"));
    EXPECT_TRUE(Holds(R"({"BattleWin": {}})"));
    EXPECT_FALSE(UI::Highlights::DragPointer::Instance().Playing()) << "the won battle stops the hand";
    // The frame after Destroy lets the removal take effect before the condition is asked again.
    engine::Destroy(battle.gameObject());
    Frames(1);
    EXPECT_TRUE(Holds(R"({"Battle": {}})")) << "a manager gone with its scene counts as none";
}

TEST_F(CardCountConditionTest, ItCountsUnitTypesOfTheRegisteredCardList) {
    EXPECT_FALSE(Holds(R"({"CardCount": {"RequiredCardCount": 0}})")) << "no card list registered";
    auto& cards = engine::GameObject::Create("Cards").AddComponent<CardCollectionController>();
    ASSERT_EQ(executor->CardCollectionController.Get(), &cards);
    // The number of types must be greater than the required count: 0 types fail against 0, Pirate
    // alone passes 0 but not 1, and Pirate with Militia passes 1.
    EXPECT_FALSE(Holds(R"({"CardCount": {"RequiredCardCount": 0}})")) << "no cards yet";
    cards.AddCard(UnitType::Pirate, 5);
    // The list holds only Pirate, yet asking with Militia succeeds: the unit type does not narrow
    // the count.
    EXPECT_TRUE(Holds(R"({"CardCount": {"RequiredCardCount": 0, "RequiredUnitType": "Militia"}})"));
    EXPECT_FALSE(Holds(R"({"CardCount": {"RequiredCardCount": 1}})")) << "types are counted, not cards";
    cards.AddCard(UnitType::Militia, 1);
    EXPECT_TRUE(Holds(R"({"CardCount": {"RequiredCardCount": 1}})"));
    UnitCountCondition units;
    units.RequiredUnitsCount = 1;
    EXPECT_TRUE(units.IsSatisfied());
}

TEST_F(ActivityObjectConditionTest, ItHoldsOnlyInItsSceneAndFollowsTheElementsActivity) {
    // The three are read once and asked again after each change, so they have to look up the
    // element every time. The current scene is Empty, so the one that names Game fails whatever
    // the panel does.
    auto absent = Read(R"({"ActivityObject": {"ElementId": "panel", "SceneName": "Empty", "RequiredActivity": false}})");
    auto present = Read(R"({"ActivityObject": {"ElementId": "panel", "SceneName": "Empty", "RequiredActivity": true}})");
    auto elsewhere = Read(R"({"ActivityObject": {"ElementId": "panel", "SceneName": "Game", "RequiredActivity": false}})");
    EXPECT_TRUE(absent->IsSatisfied()) << "not registered counts as inactive";
    EXPECT_FALSE(present->IsSatisfied());
    EXPECT_FALSE(elsewhere->IsSatisfied());
    engine::GameObject& panel = Element("panel");
    EXPECT_FALSE(absent->IsSatisfied());
    EXPECT_TRUE(present->IsSatisfied());
    EXPECT_FALSE(elsewhere->IsSatisfied()) << "never outside its scene";
    panel.SetActive(false);
    EXPECT_TRUE(absent->IsSatisfied());
    EXPECT_FALSE(present->IsSatisfied());
}

TEST_F(BuildingCountAndLevelConditionTest, OneBuildingOfTheTypeAtTheLevelIsEnough) {
    EXPECT_TRUE(Holds(R"({"BuildingCountAndLevel": {}})")) << "the level-0 town hall of a new village";
    EXPECT_FALSE(Holds(R"({"BuildingCountAndLevel": {"BuildingType": "TownHall", "Level": 1}})"));
    EXPECT_FALSE(Holds(R"({"BuildingCountAndLevel": {"BuildingType": "Workshop", "Level": 0}})"));
    // The level is a minimum: the later Workshop at 2 meets both 0 and 2, while this one at -1
    // does not meet even 0.
    profile->Village()->AddBuilding(-1, BuildingType::Workshop);
    EXPECT_FALSE(Holds(R"({"BuildingCountAndLevel": {"BuildingType": "Workshop", "Level": 0}})")) << "under construction";
    profile->Village()->AddBuilding(2, BuildingType::Workshop);
    EXPECT_TRUE(Holds(R"({"BuildingCountAndLevel": {"BuildingType": "Workshop", "Level": 0}})"));
    EXPECT_TRUE(Holds(R"({"BuildingCountAndLevel": {"BuildingType": "Workshop", "Level": 2}})"));
    profile->Village()->AddBuilding(0, BuildingType::Wall);
    EXPECT_TRUE(Holds(R"({"BuildingCountAndLevel": {"BuildingType": "Wall"}})")) << "walls are buildings too";
}

TEST_F(OrConditionTest, TheSecondHalfIsTestedOnlyWhenTheFirstFailsAndAMissingHalfFails) {
    OrCondition o;
    auto first = std::make_shared<Counted<ScenarioCondition>>(true);
    auto second = std::make_shared<Counted<ScenarioCondition>>(true);
    // Both halves would hold, so only the count of asks shows that the second was skipped.
    o.Condition1 = first;
    o.Condition2 = second;
    EXPECT_TRUE(o.IsSatisfied());
    EXPECT_EQ(second->asked, 0);
    first->answer = false;
    EXPECT_TRUE(o.IsSatisfied());
    EXPECT_EQ(second->asked, 1);
    // A missing half counts as failed and is not an error. With the first half false nothing is
    // left to hold, and with both missing the result is the same.
    o.Condition2 = nullptr;
    EXPECT_FALSE(o.IsSatisfied());
    EXPECT_FALSE(OrCondition().IsSatisfied());
}

TEST_F(CampaignConditionsTest, MissionsAndCompletedLessonsAreReadFromTheProfile) {
    EXPECT_TRUE(Holds(R"({"MissionComplete": {"RequiredMissionIndex": -1}})")) << "none won yet";
    // The index has to match exactly: with 3 as the last mission completed, a requirement of 2
    // fails though it is lower.
    Campaign::SetLastCompletedCampaignIndex(3);
    EXPECT_TRUE(Holds(R"({"MissionComplete": {"RequiredMissionIndex": 3}})"));
    EXPECT_FALSE(Holds(R"({"MissionComplete": {"RequiredMissionIndex": 2}})"));
    EXPECT_FALSE(Holds(R"({"TutorialCompleted": {"TutorialId": "Intro"}})"));
    profile->TutorialIdList().Value().push_back(TutorialId("Intro"));
    EXPECT_TRUE(Holds(R"({"TutorialCompleted": {"TutorialId": "Intro"}})"));
    EXPECT_FALSE(Holds(R"({"TutorialCompleted": {"TutorialId": "intro"}})"));
    EXPECT_TRUE(Holds(R"({"CurrentScene": {"SceneName": "Empty"}})"));
    // Invert turns round the comparison of two screens; with no strip there is nothing to compare
    // and the answer stays false.
    EXPECT_FALSE(Holds(R"({"CurrentScreen": {"ScreenIndex": 2, "Invert": true}})")) << "no screen strip registered";
}

TEST_F(StripAndDeckConditionsTest, TheScreenIsTheStripsCurrentOneAndDecksWithoutAUnitsDeckStopTheStep) {
    // The strip fills its slot as it wakes; it starts on the main screen.
    auto& strip = engine::GameObject::Create("Strip").AddComponent<ScreensScroll>();
    ASSERT_EQ(executor->ScreensScroll.Get(), &strip);
    const int main = strip.CurrentScreenIndex();
    const int other = main == 0 ? 1 : 0;
    struct Case {
        int screen;
        bool invert;
        bool holds;
    };
    // The result is whether the screens match, turned round by Invert. Doubled braces in the
    // format give single ones, and fmt writes the bool as true or false, which is valid JSON.
    for (const Case& c : {Case{main, false, true}, Case{main, true, false}, Case{other, false, false}, Case{other, true, true}})
        EXPECT_EQ(Holds(fmt::format(R"({{"CurrentScreen": {{"ScreenIndex": {0}, "Invert": {1}}}}})", c.screen, c.invert)), c.holds)
            << c.screen << (c.invert ? " inverted" : "");

    EXPECT_FALSE(Holds(R"({"ShipCount": {"Count": 0}})")) << "no decks registered";
    auto& decks = engine::GameObject::Create("Decks").AddComponent<Decks>();
    // The slot is set by hand, unlike those of the card list and the strip, which are filled when
    // the component is added. With decks registered, a missing units deck raises an error instead
    // of answering false.
    executor->Decks = &decks;
    EXPECT_THROW(Read(R"({"ShipCount": {"Count": 0}})")->IsSatisfied(), ConditionError) << "decks without a units deck";
}

}  // namespace
}  // namespace atoll_test
