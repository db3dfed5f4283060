/*
 * Checks the lesson actions that touch the player's profile, the ships, the cards, the cameras and
 * the next battle. Simple actions are started directly on the executor, while those that wait are
 * run from JSON lessons. The fixture's helpers build the needed objects, often only after the
 * lesson has begun, to show that an action waits for what is absent and picks it up later. The
 * last suite compares a lesson built in code with its JSON example and then plays it against a
 * small panel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <string>
#include <vector>

#include "army/CardCollectionController.h"
#include "army/Ship.h"
#include "army/ShipInfo.h"
#include "campaign/LevelRewardPanel.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/camera/CameraController.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "tests/tutorial/LessonFixture.h"
#include "tutorial/RewardLevelTutorial.h"
#include "tutorial/conditions/Conditions.h"
#include "tutorial/conditions/ScenarioCondition.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"
#include "ui/ScreensScroll.h"

using engine::LogType;
using namespace Tutorial::Scenario::Actions;

namespace atoll_test {
namespace {

// Adds builders for scene objects to the lesson fixture. A test calls one before Insert when the
// object should already be there, or after some waiting when its late arrival is the point.
class GameActionsFixture : public LessonFixture {
protected:
    void SetUp() override {
        LessonFixture::SetUp();
        Frames(1);
    }
    // A camera rig as the scenes build it: pivot, controller, the main camera below.
    Quenth::CameraController& CameraRig() {
        engine::GameObject& pivot = engine::GameObject::Create("Pivot");
        engine::GameObject& rig = engine::GameObject::Create("Rig", pivot.transform());
        engine::GameObject& shake = engine::GameObject::Create("Shake", rig.transform());
        // The rig stays inactive while it is put together, so the controller wakes only when the
        // camera below it exists and carries its tag.
        rig.SetActive(false);
        auto& controller = rig.AddComponent<Quenth::CameraController>();
        shake.AddComponent<engine::Camera>();
        shake.SetTag("MainCamera");
        rig.SetActive(true);
        return controller;
    }
    // Shelves with one empty ship of six slots in the first place.
    std::shared_ptr<Ship> Shelves() {
        engine::GameObject& go = engine::GameObject::Create("Shelves");
        go.SetActive(false);
        auto& shelves = go.AddComponent<ShipInfo>();
        // The place has to be in the list before the object is activated, because waking hands the
        // saved ships to the places.
        shelves._shipPlaces.emplace_back();
        go.SetActive(true);
        // After waking, which takes the saved ships.
        auto ship = std::make_shared<Ship>(6);
        shelves._shipPlaces.front().SetShip(ship);
        // The caller and the shelf share this ship, so a squad the test sets on it is seen by the
        // action watching the shelf.
        return ship;
    }
    CardCollectionController& Cards() {
        auto& cards = engine::GameObject::Create("Cards").AddComponent<CardCollectionController>();
        // The executor is given the collection by hand, so a card test has to call this before its
        // lesson starts.
        executor->CardCollectionController = &cards;
        return cards;
    }
};

class EnsureCurrencyActionTest : public GameActionsFixture {};
class EnsureLevelActionTest : public GameActionsFixture {};
class EnsureUnitToCardCollectionActionTest : public GameActionsFixture {};
class EnsureSelectedScreenActionTest : public GameActionsFixture {};
class AddedUnitsInShipActionTest : public GameActionsFixture {};
class SelectUnitActionTest : public GameActionsFixture {};
class AnimatedMoveCameraActionTest : public GameActionsFixture {};
class AnimateCameraActionTest : public GameActionsFixture {};
class RotateCameraActionTest : public GameActionsFixture {};
class SetGameBattleTypeActionTest : public GameActionsFixture {};
class EnsureActivateLevelRewardActionTest : public GameActionsFixture {};
class RewardLevelTutorialTest : public GameActionsFixture {};

TEST_F(EnsureCurrencyActionTest, ABelowRequirementAmountIsRaisedAndAHigherOneKept) {
    // One row for each side of the limit and one exactly on it: 3 gems rise to 50, 70 stay, and 50
    // stay without a log line.
    struct Case {
        int gems;
        int required;
        int after;
        bool logged;
    };
    for (const Case c : {Case{3, 50, 50, true}, Case{70, 50, 70, false}, Case{50, 50, 50, false}}) {
        SCOPED_TRACE(c.gems);
        // Without this, the line logged by the first row would still be found in the second and
        // third, where none is expected.
        log.lines.clear();
        profile->Gems().SetValue(c.gems);
        EnsureCurrencyAction action;
        action.ResourceType = ResourceType::Gems;
        action.RequiredResourceCount = c.required;
        action.Start(*executor);
        EXPECT_TRUE(action.IsDone());
        EXPECT_EQ(profile->Gems().Value(), c.after);
        EXPECT_EQ(Logged(LogType::Info, "Gems add value"), c.logged);
    }
}

TEST_F(EnsureLevelActionTest, TheXpOfTheRowIsSetOnlyForAPlayerBelowAndOnlyWhenTheRowExists) {
    // Row 2 of the table holds 500 XP, and with that amount set the level reads 2. The second
    // start, at 1200 XP, shows that the action never lowers a player to the row's value.
    profile->Xp().SetValue(0);
    EnsureLevelAction two;
    two.Level = 2;
    two.Start(*executor);
    EXPECT_EQ(profile->Xp().Value(), 500);
    EXPECT_EQ(profile->Level().Value(), 2);
    profile->Xp().SetValue(1200);
    two.Start(*executor);
    EXPECT_EQ(profile->Xp().Value(), 1200) << "a player above the level keeps the XP";

    // 123 is neither zero nor the 500 of row 2, so a reset or a write from another row would show
    // up.
    profile->Xp().SetValue(123);
    EnsureLevelAction missing;
    missing.Level = 999;
    missing.Start(*executor);
    EXPECT_EQ(profile->Xp().Value(), 123) << "a level the table lacks leaves the XP alone";
    EXPECT_TRUE(Logged(LogType::Error, "[EnsureLevel] the table \"ExpLVL\" has no row \"999\""));
}

TEST_F(EnsureUnitToCardCollectionActionTest, OneCardOwnedAndThreeRequiredAddsTwoOnce) {
    CardCollectionController& cards = Cards();
    cards.AddCard(UnitType::Pirate, 1);
    // The first step finds one card and adds two, and the second finds three and adds none. An
    // action that simply added the required count would leave 4 after the first step.
    auto lesson = Insert(R"([{"EnsureUnitToCardCollection": {"RequiredUnitType": "Pirate", "RequiredCount": 3}},
                             {"EnsureUnitToCardCollection": {"RequiredUnitType": "Pirate", "RequiredCount": 3}}])");
    Frames(3);
    EXPECT_TRUE(Done());
    EXPECT_EQ(cards.GetCount(UnitType::Pirate), 3);
}

TEST_F(EnsureSelectedScreenActionTest, AStripThatComesLateIsMovedToTheScreen) {
    auto lesson = Insert(R"([{"EnsureSelectedScreen": {"RequiredScreenIndex": 3}}])");
    Seconds(1);
    EXPECT_FALSE(lesson->Steps[0]->EnsureSelectedScreen->IsDone());
    engine::Canvas& canvas = engine::UI::CreateCanvas("Home");
    engine::GameObject& go = engine::UI::CreateUIObject("Screens", &canvas.transform());
    // The strip is filled in while inactive, so it wakes with its layout, canvas and screens in
    // place. Five screens give the indexes 0 to 4, which makes the required 3 a valid one that is
    // not the last.
    go.SetActive(false);
    auto& strip = go.AddComponent<ScreensScroll>();
    strip.layoutGroup = &engine::UI::Rect(go);
    strip.canvasRect = &canvas.rectTransform();
    for (int k = 0; k < 5; ++k) strip.screens.emplace_back(&engine::UI::Rect(engine::UI::CreateUIObject("S" + std::to_string(k), &go.transform())));
    go.SetActive(true);
    Seconds(2);
    EXPECT_TRUE(lesson->Steps[0]->EnsureSelectedScreen->IsDone());
    EXPECT_EQ(strip.CurrentScreenIndex(), 3);
}

TEST_F(AddedUnitsInShipActionTest, TheFixedPirateRuleNeedsTwoPiratesWhateverWasAddedLast) {
    std::shared_ptr<Ship> ship = Shelves();
    // The long wait keeps the lesson running after the action is done. The listener count checked
    // at the end therefore shows that the action itself let go of the ship, not the end of the
    // lesson.
    auto lesson = Insert(R"([{"AddedUnitsInShip": {"UnitId": "cards.card.Pirate"}}, {"Wait": {"Seconds": 10}}])");
    Frames(2);
    const auto& action = lesson->Steps[0]->AddedUnitsInShip;
    // The squads arrive as Pirate, Militia, Pirate in slots 0, 1 and 2. The Militia brings the
    // number of squads to two but not the number of Pirates, so only the third addition ends the
    // action.
    ship->SetUnit(UnitAndLevel(UnitType::Pirate, 0), 0);
    Frames(2);
    EXPECT_FALSE(action->IsDone()) << "one Pirate squad is not enough";
    ship->SetUnit(UnitAndLevel(UnitType::Militia, 0), 1);
    Frames(2);
    EXPECT_FALSE(action->IsDone());
    ship->SetUnit(UnitAndLevel(UnitType::Pirate, 0), 2);
    Frames(2);
    EXPECT_TRUE(action->IsDone());
    EXPECT_EQ(ship->OnUnitAdd.Count(), 0u) << "the watch on the ship ends with the action";
}

TEST_F(AddedUnitsInShipActionTest, AllUnitsEndsAtTheFirstSquadAndNoShipIsWaitedForUnderTheGuard) {
    auto lesson = Insert(R"([{"AddedUnitsInShip": {"AllUnits": true}}])");
    Seconds(1);
    EXPECT_FALSE(lesson->Steps[0]->AddedUnitsInShip->IsDone());
    std::shared_ptr<Ship> ship = Shelves();
    // These frames give the waiting action time to find the new ship before the first squad is
    // added to it.
    Frames(2);
    ship->SetUnit(UnitAndLevel(UnitType::Militia, 0), 0);
    Frames(2);
    EXPECT_TRUE(lesson->Steps[0]->AddedUnitsInShip->IsDone());
}

TEST_F(SelectUnitActionTest, OnlyTheExactMemberNameOrNumberIsRead) {
    // The text is optional because a lesson may leave the unit out, and that has to be told apart
    // from a text that cannot be read.
    struct Case {
        std::optional<std::string> text;
        UnitType type;
    };
    // Names are case-sensitive and a number must fill the whole text: "Pirate" and "13" give
    // Pirate. The wrong case, the number 21, the trailing letter in "13x" and a missing text all
    // end at BoneHound, with no error to the caller.
    for (const Case& c : {Case{"Pirate", UnitType::Pirate}, Case{"pirate", UnitType::BoneHound}, Case{"13", UnitType::Pirate},
                          Case{"21", UnitType::BoneHound}, Case{"13x", UnitType::BoneHound}, Case{std::nullopt, UnitType::BoneHound}}) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(SelectUnitAction::ParseUnitType(c.text), c.type);
    }
}

TEST_F(SelectUnitActionTest, WithNoMatchingSquadItEndsAFrameLater) {
    std::shared_ptr<Ship> ship = Shelves();
    // Squad levels are stored from zero, so the 1 here is the squad shown as level 2. The step
    // asks for stored level 0, which leaves the shelf without a match.
    ship->SetUnit(UnitAndLevel(UnitType::Pirate, 1), 0);
    auto lesson = Insert(R"([{"SelectUnit": {"unitType": "Pirate", "unitLevel": 0}}])");
    Frames(1);
    EXPECT_FALSE(lesson->Steps[0]->SelectUnit->IsDone()) << "a squad shown as level 2 is not level 0";
    Frames(2);
    EXPECT_TRUE(lesson->Steps[0]->SelectUnit->IsDone());
}

TEST_F(AnimatedMoveCameraActionTest, ASecondStartWaitsForTheSecondTurn) {
    Quenth::CameraController& controller = CameraRig();
    // The controller turns its parent, so the final angle is read from the pivot and not from the
    // controller.
    engine::Transform& pivot = *controller.transform().parent();
    auto lesson = Insert(R"([{"AnimatedMoveCamera": {"RequiredAngle": 90}}, {"AnimatedMoveCamera": {"RequiredAngle": 90}}])");
    Frames(2);
    EXPECT_FALSE(lesson->Steps[0]->AnimatedMoveCamera->IsDone());
    // One turn fits into 0.7 s but two do not. If the second action took the end of the first turn
    // for its own, it would already be done here.
    Seconds(0.7f);
    EXPECT_TRUE(lesson->Steps[0]->AnimatedMoveCamera->IsDone());
    EXPECT_FALSE(lesson->Steps[1]->AnimatedMoveCamera->IsDone());
    Seconds(0.7f);
    EXPECT_TRUE(Done());
    // Two turns of 90 degrees add up to 180. The angle between two rotations has no sign and
    // cannot exceed 180, so one degree of tolerance absorbs rounding.
    EXPECT_NEAR(engine::Quaternion::Angle(pivot.rotation(), engine::Quaternion::identity()), 180.0f, 1.0f);
}

TEST_F(AnimateCameraActionTest, ItWaitsForAControllerAndThenRunsItsCompleteAction) {
    auto lesson = Insert(R"([{"AnimateCamera": {"Zoom": 0.5, "Angle": 30, "WaitCompletion": true,
                                                "CompleteAction": {"SendDebugLog": {"LogText": "turned"}}}}])");
    Seconds(1);
    EXPECT_FALSE(lesson->Steps[0]->AnimateCamera->IsDone());
    EXPECT_EQ(LinesWith("abandoned"), 0);
    // The rig is not handed to the executor, so the action has to find the controller by itself.
    // Five seconds then cover the zoom and the turn, and the nested action must log exactly once.
    CameraRig();
    Seconds(5);
    EXPECT_EQ(Errors("turned"), 1);
    EXPECT_TRUE(Done());
}

TEST_F(RotateCameraActionTest, NineDegreesKeepTheGameSlowedAndTenEndIt) {
    Quenth::CameraController& controller = CameraRig();
    auto lesson = Insert(R"([{"RotateCamera": {}}])");
    // The action has to have begun, and taken its starting rotation, before the test turns the
    // camera.
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_TRUE(UI::Highlights::DragPointer::Instance().Playing());
    const engine::Quaternion start = controller.transform().rotation();
    controller.transform().SetRotation(engine::Quaternion::AngleAxis(9.0f, engine::Vector3::up()) * start);
    Frames(3);
    EXPECT_FALSE(lesson->Steps[0]->RotateCamera->IsDone());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // Both turns are measured from the saved start and do not add up: the camera stands at 10.5
    // degrees, not 19.5. The half degree over the limit keeps rounding from deciding the result.
    controller.transform().SetRotation(engine::Quaternion::AngleAxis(10.5f, engine::Vector3::up()) * start);
    Frames(2);
    EXPECT_TRUE(lesson->Steps[0]->RotateCamera->IsDone());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(UI::Highlights::DragPointer::Instance().Playing());
}

TEST_F(SetGameBattleTypeActionTest, TheNextBattleTakesTheTypeIndexAndReward) {
    // Both actions write to GameStartType, which keeps the values for the next battle. The index
    // of -1 has to come through unchanged.
    Insert(R"([{"SetGameBattleType": {"GameType": "TutorialSecond", "CampaignIndex": -1},
                "SetRewardType": {"RewardType": "TutorialSecondBattle"}}])");
    Frames(2);
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::TutorialSecond);
    EXPECT_EQ(GameStartType::CampaignMapIndex(), -1);
    EXPECT_EQ(GameStartType::SavedRewardType(), RewardType::TutorialSecondBattle);
}

TEST_F(EnsureActivateLevelRewardActionTest, ItWaitsForTheRegistryAndThePanel) {
    auto lesson = Insert(R"([{"EnsureActivateLevelReward": {}}])");
    Seconds(1);
    const auto& action = lesson->Steps[0]->EnsureActivateLevelReward;
    EXPECT_FALSE(action->IsDone());
    // The registry is only created, while the panel is also handed to the executor. Both were
    // absent during the first second, so the action had nothing to work on.
    engine::GameObject::Create("Scriptables").AddComponent<Scriptables>();
    executor->LevelRewardPanel = &engine::GameObject::Create("LevelUp").AddComponent<LevelRewardPanel>();
    Frames(2);
    EXPECT_TRUE(action->IsDone());
}

TEST_F(RewardLevelTutorialTest, TheBuiltLessonReadsAsTheFileExample) {
    const auto built = Tutorial::Scenario::BuildRewardLevelTutorial();
    // The path starts from the source directory given at build time, so the test does not depend
    // on the folder it is run from.
    std::ifstream in(std::filesystem::path(ATOLL_SOURCE_DIR) / "tests/tutorial/fixtures/GetRewardLevelTutorial.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto file = Tutorial::Scenario::ScenarioReader::Read(text).scenario;
    // Stops the test here if the example could not be read, since everything below dereferences
    // it. The step counts are asserted further down for the same reason, before steps are compared
    // by index.
    ASSERT_TRUE(file);
    EXPECT_EQ(built->Id, file->Id);
    EXPECT_EQ(built->RequiredToPass, file->RequiredToPass);
    EXPECT_EQ(built->StartCondition->CurrentScene->SceneName, file->StartCondition->CurrentScene->SceneName);
    const auto& a = *built->SkipCondition->ActivityObject;
    const auto& b = *file->SkipCondition->ActivityObject;
    // Tying the members compares them all in one expectation. Both lists must name them in the
    // same order, and a field added to the condition has to be added to both.
    EXPECT_EQ(std::tie(a.ElementId, a.SceneName, a.RequiredActivity), std::tie(b.ElementId, b.SceneName, b.RequiredActivity));
    EXPECT_FALSE(built->CompleteCondition);
    ASSERT_EQ(built->Steps.size(), file->Steps.size());
    EXPECT_EQ(built->Steps[0]->BlockUIButtons->ElementsId, file->Steps[0]->BlockUIButtons->ElementsId);
    EXPECT_EQ(built->Steps[0]->BlockUIButtons->IsBlock, file->Steps[0]->BlockUIButtons->IsBlock);
    EXPECT_EQ(built->Steps[1]->Wait->Seconds, file->Steps[1]->Wait->Seconds);
    const auto& h = *built->Steps[2]->ShowHighlight;
    const auto& g = *file->Steps[2]->ShowHighlight;
    EXPECT_EQ(std::tie(h.ElementId, h.Mode, h.WaitClick, h.WaitAppear, h.Arrow, h.Whiten),
              std::tie(g.ElementId, g.Mode, g.WaitClick, g.WaitAppear, g.Arrow, g.Whiten));
    EXPECT_TRUE(built->Steps[3]->HideHighlight && file->Steps[3]->HideHighlight);
}

TEST_F(RewardLevelTutorialTest, ThePanelIsBlockedForFiveSecondsThenItsCloseIsPointedAtAndHidingItSkips) {
    // The lesson's start condition names a scene, so the scene is loaded and given time to settle
    // before the panel is built and the lesson requested.
    engine::SceneManager::LoadScene("StartScene");
    Frames(2);
    engine::Canvas& canvas = engine::UI::CreateCanvas("Home");
    engine::GameObject& panel = engine::UI::CreateUIObject("NewLevelPanel", &canvas.transform());
    panel.AddComponent<UI::Highlights::StaticIdFiller>()._id = "newlevelpanel";
    panel.AddComponent<UI::Highlights::IdMarker>();
    panel.AddComponent<engine::Image>();
    // This is the panel's own button, the one the lesson's first step has to disable. Close
    // carries a separate button and its own id, which the highlight looks for.
    engine::Button& invisible = panel.AddComponent<engine::Button>();
    engine::GameObject& close = engine::UI::CreateUIObject("Close", &panel.transform());
    close.AddComponent<UI::Highlights::StaticIdFiller>()._id = "levelup.button.close";
    close.AddComponent<UI::Highlights::IdMarker>();
    close.AddComponent<engine::Image>();
    close.AddComponent<engine::Button>();
    executor->RequestRewardLevelTutorial(2);
    Frames(2);
    EXPECT_EQ(Running(), "GetRewardLevelTutorial");
    EXPECT_FALSE(invisible.enabled()) << "the panel's own button is blocked";
    // The wait lasts five seconds: at about 4.8 s there is no highlight yet, and at about 5.2 s it
    // is up and points at Close.
    Seconds(4.8f);
    EXPECT_FALSE(UI::Highlights::Highlighter::Instance().Shown());
    Seconds(0.4f);
    EXPECT_TRUE(UI::Highlights::Highlighter::Instance().Shown());
    EXPECT_EQ(&UI::Highlights::Highlighter::Instance().CurrentTarget()->gameObject(), &close);
    // The skip condition watches the activity of an object, so hiding the panel ends the lesson
    // early. The log must say it was skipped, the highlight must go, and the button must work
    // again.
    panel.SetActive(false);
    Frames(3);
    EXPECT_EQ(LinesWith("GetRewardLevelTutorial completed (skipped)"), 1);
    EXPECT_FALSE(UI::Highlights::Highlighter::Instance().Shown());
    EXPECT_TRUE(invisible.enabled()) << "no lesson is left, so the block is given back";
}

}  // namespace
}  // namespace atoll_test
