#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/save/BsonUtility.h"
#include "tests/tutorial/StubActions.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/ScenarioReader.h"
#include "tutorial/highlights/Highlighter.h"

using engine::LogType;

namespace atoll_test {
namespace {

std::string Lesson(const std::string& id, const std::string& steps, const std::string& extra = "") {
    return R"({"Id": ")" + id + R"(", "Steps": )" + steps + extra + "}";
}

constexpr const char* kSync = R"([{"SendDebugLog": {"LogText": "hello"}, "LockRepeat": {"IsLock": false}}])";

class TutorialExecutorTest : public TutorialFixture {};

TEST_F(TutorialExecutorTest, AnEmptyOrMissingFolderLoadsNoLesson) {
    Frames(3);
    EXPECT_TRUE(executor->Initialized());
    EXPECT_TRUE(Logged(LogType::Info, "[TUTORIAL]</color> scenaries count: 0"));
    EXPECT_FALSE(Logged(LogType::Warning, "no scenario folder"));

    std::filesystem::remove_all(resources / "Tutorial");
    Restart();
    Frames(3);
    EXPECT_TRUE(Logged(LogType::Warning, "no scenario folder \"Tutorial/Scenaries\""));
    EXPECT_EQ(executor->PendingCount(), 0u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TutorialExecutorTest, WithoutAProfileNothingLoadsOrRuns) {
    Write("a.json", Lesson("A", kSync));
    withProfile = false;
    Restart();
    Frames(3);
    EXPECT_FALSE(executor->Initialized());
    EXPECT_TRUE(Logged(LogType::Info, "scenaries count: 0"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(TutorialExecutorTest, LessonsRunInFileNameOrderAndCompletedOnesStayDone) {
    Write("b.json", Lesson("B", kSync));
    Write("a.json", Lesson("A", kSync));
    Write("c.json", Lesson("C", kSync));
    profile->TutorialIdList().Value().push_back(TutorialId("C"));
    profile->TutorialIdList().Save();
    Frames(1);
    EXPECT_TRUE(Logged(LogType::Info, "scenaries count: 2"));
    Frames(5);
    EXPECT_EQ(lines, (std::vector<std::string>{"A started", "A step 1 SendDebugLog", "A step 1 LockRepeat", "A completed",
                                               "B started", "B step 1 SendDebugLog", "B step 1 LockRepeat", "B completed"}));
    EXPECT_EQ(Completed(), (std::vector<std::string>{"C", "A", "B"}));

    Restart();
    Frames(5);
    EXPECT_TRUE(lines.empty()) << "a completed lesson does not start again";
}

TEST_F(TutorialExecutorTest, ASyncLessonIsDoneInItsFirstFrameAndCompletedOnTheNext) {
    Write("a.json", Lesson("A", kSync));
    Frames(1);
    EXPECT_EQ(Running(), "A");
    EXPECT_TRUE(executor->CurrentScenario()->IsDone);
    EXPECT_TRUE(Logged(LogType::Info, "start scenario A"));
    Frames(1);
    EXPECT_EQ(Running(), "");
    EXPECT_TRUE(Logged(LogType::Info, "complete scenario A"));
    EXPECT_EQ(recorder->Fired("Tutorial step completed"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialExecutor::TutorialStepKey, -1), 1);
    EXPECT_EQ(Completed(), std::vector<std::string>{"A"});
    EXPECT_TRUE(std::filesystem::exists(data / "TutorialIdList.bson"));
}

TEST_F(TutorialExecutorTest, TwoFilesWithOneIdEachRunOnceAndTheIdIsListedTwice) {
    Write("a.json", Lesson("Same", kSync));
    Write("b.json", Lesson("Same", kSync));
    Frames(6);
    EXPECT_EQ(LinesWith("Same completed"), 2);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"Same", "Same"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialExecutor::TutorialStepKey, -1), 1) << "the step counts distinct ids";
}

TEST_F(TutorialExecutorTest, ALessonWhoseStartNeverHoldsDoesNotHoldBackTheOthers) {
    Write("a.json", Lesson("A", kSync, R"(, "StartCondition": {"CurrentScene": {"SceneName": "Game"}})"));
    Write("b.json", Lesson("B", kSync, R"(, "StartCondition": {})"));
    Frames(4);
    EXPECT_EQ(Completed(), std::vector<std::string>{"B"});
    EXPECT_EQ(executor->PendingCount(), 1u);
    engine::SceneManager::LoadScene("Game");
    Frames(4);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(TutorialExecutorTest, TheCompleteConditionIsWaitedForAfterTheLastStep) {
    Write("a.json", Lesson("A", kSync, R"(, "CompleteCondition": {"LaunchedMission": {"RequiredMissionIndex": 2}})"));
    Frames(30);
    EXPECT_EQ(Running(), "A");
    EXPECT_FALSE(executor->CurrentScenario()->IsDone);
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetCampaignMapIndex(2);
    Frames(2);
    EXPECT_EQ(Completed(), std::vector<std::string>{"A"});
}

TEST_F(TutorialExecutorTest, TheSkipPathRunsItsStepsAndCompletesOnce) {
    Write("a.json", Lesson("A", R"([{"Wait": {"Seconds": 100}}, {"SendDebugLog": {"LogText": "not reached"}}])",
                           R"(, "SkipCondition": {"LaunchedMission": {"RequiredMissionIndex": 1}},
                              "SkipFinalize": [{"Wait": {"Seconds": 0.5}}, {"SendDebugLog": {"LogText": "finalised"}}])"));
    Frames(10);
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetCampaignMapIndex(1);
    Frames(10);
    EXPECT_EQ(Running(), "A") << "the clean-up steps take their time";
    Seconds(1);
    EXPECT_EQ(Completed(), std::vector<std::string>{"A"});
    EXPECT_EQ(LinesWith("A completed (skipped)"), 1);
    EXPECT_EQ(LinesWith("A step skip.1 Wait"), 1);
    EXPECT_TRUE(Logged(LogType::Error, "finalised"));
    EXPECT_FALSE(Logged(LogType::Error, "not reached"));
}

TEST_F(TutorialExecutorTest, AForcedLessonStartsAfterTheRunningOneWhichLosesItsHighlight) {
    Write("a.json", Lesson("A", R"([{"Wait": {"Seconds": 1}}])"));
    Frames(2);
    auto inserted = Tutorial::Scenario::ScenarioReader::Read(Lesson("GetRewardLevelTutorial", kSync)).scenario;
    executor->ForceInsertScenario(inserted);
    EXPECT_TRUE(Logged(LogType::Info, "force insert scenario GetRewardLevelTutorial"));
    EXPECT_EQ(Running(), "A");
    Seconds(2);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"A", "GetRewardLevelTutorial"}));
    EXPECT_EQ(recorder->Fired("Tutorial step completed"), 1) << "the level reward lesson reports nothing";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialExecutor::TutorialStepKey, -1), 1);
}

TEST_F(TutorialExecutorTest, AfterTheTutorialIsMarkedCompleteLessonsRunButReportNoMoreSteps) {
    Write("a.json", Lesson("A", R"([{"CompleteTutorial": {}}, {"SendDebugLog": {"LogText": "after"}}])"));
    Write("b.json", Lesson("B", kSync));
    Frames(6);
    EXPECT_TRUE(TutorialExecutor::IsTutorialCompleted());
    EXPECT_TRUE(Logged(LogType::Error, "after")) << "the lesson goes on with its next step";
    EXPECT_EQ(Completed(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialExecutor::TutorialStepKey, -1), -1);
    EXPECT_EQ(recorder->Fired("Tutorial step completed"), 2);
}

TEST_F(TutorialExecutorTest, TheLandingLessonClearsTheFirstStartFlagWithoutWritingIt) {
    profile->FirstStart().SetValue(true);
    Write("a.json", Lesson("LandingUnitsTutorial", kSync));
    Frames(3);
    EXPECT_FALSE(profile->FirstStart().Value());
    EXPECT_FALSE(std::filesystem::exists(data / "FirstTart.bson"));
}

TEST_F(TutorialExecutorTest, ALostCompletedListCountsEveryLessonDoneWhenTheTutorialIsComplete) {
    struct Case {
        const char* name;
        bool corrupt;
        int complete;
        std::size_t pending;
    };
    for (const Case& c : {Case{"missing, tutorial done", false, 1, 0}, Case{"corrupt, tutorial done", true, 1, 0},
                          Case{"missing, tutorial not done", false, 0, 2}, Case{"corrupt, tutorial not done", true, 0, 2}}) {
        StopRuntime();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (c.corrupt) std::ofstream(data / "TutorialIdList.bson") << "{ not a list";
        Write("a.json", Lesson("A", kSync));
        Write("b.json", Lesson("B", kSync));
        StartRuntime();
        engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, c.complete);
        Frames(1);
        EXPECT_EQ(executor->PendingCount(), c.pending) << c.name;
        if (c.complete == 1) {
            EXPECT_EQ(Completed(), (std::vector<std::string>{"A", "B"})) << c.name;
            EXPECT_TRUE(std::filesystem::exists(data / "TutorialIdList.bson")) << c.name << ": saved so";
        }
    }
}

TEST_F(TutorialExecutorTest, SkippingEverythingRestoresWhatTheLessonsSwitched) {
    auto inputOff = std::make_shared<Tutorial::Scenario::Actions::LockInputAction>();
    inputOff->IsLocked = true;
    auto click = std::make_shared<WaitForClickStub>();
    auto pause = std::make_shared<Tutorial::Scenario::Actions::PauseGameAction>();
    pause->IsPause = true;
    auto lockRepeat = std::make_shared<Tutorial::Scenario::Actions::LockRepeatAction>();
    lockRepeat->IsLock = true;
    auto first = std::make_shared<Tutorial::Scenario::TutorialStep>();
    first->LockInput = inputOff;
    first->PauseGame = pause;
    first->LockRepeat = lockRepeat;
    auto second = std::make_shared<Tutorial::Scenario::TutorialStep>();
    second->ShowDialog = click;
    Write("b.json", Lesson("B", kSync, R"(, "StartCondition": {"CurrentScene": {"SceneName": "Game"}})"));
    Frames(1);
    executor->ForceInsertScenario(atoll_test::Lesson("A", {first, second}));
    // A button a lesson blocked.
    auto& button = engine::UI::CreateUIObject("Blocked").AddComponent<engine::Button>();
    button.SetEnabled(false);
    executor->blockedButtons.push_back(&button);
    Frames(3);
    ASSERT_EQ(Running(), "A");
    ASSERT_FALSE(engine::EventSystem::current()->enabled());
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(executor->IsLockRepeater);

    executor->SkipAllTutorials();
    EXPECT_TRUE(engine::EventSystem::current()->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(executor->IsLockRepeater);
    EXPECT_TRUE(button.enabled());
    EXPECT_EQ(executor->Locks.Count(), 0u);
    EXPECT_FALSE(executor->Initialized());
    EXPECT_EQ(executor->PendingCount(), 0u);
    EXPECT_TRUE(TutorialExecutor::IsTutorialCompleted());
    EXPECT_EQ(Completed(), (std::vector<std::string>{"A", "B", "A"}));
    *click->clicked = true;
    Frames(30);
    EXPECT_FALSE(click->IsDone()) << "the lesson's routine was stopped";
    EXPECT_EQ(LinesWith("B started"), 0);
}

TEST_F(TutorialExecutorTest, HardSwitchesEndWithTheirLessonAndSoftOnesWithTheLastLesson) {
    Write("a.json", Lesson("A", R"([{"PauseGame": {"IsPause": true}, "LockRepeat": {"IsLock": true}}])"));
    Write("b.json", Lesson("B", R"([{"Wait": {"Seconds": 0.5}}])"));
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(1);
    EXPECT_EQ(Completed(), std::vector<std::string>{"A"});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the lesson that paused gives the time back";
    EXPECT_TRUE(executor->IsLockRepeater) << "a soft switch persists between lessons";
    Seconds(1);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(executor->IsLockRepeater) << "put back once no lesson is left";
}

TEST_F(TutorialExecutorTest, NestedStepsAreNamedByTheirPath) {
    Write("a.json", Lesson("A", R"([{}, {"If": {"IfCondition": {}, "Steps": [{"SendDebugLog": {}}, {"Repeat": {"Repeats": 1,
                                   "TODO": [{"LockRepeat": {}}]}}]}}])"));
    Frames(4);
    EXPECT_EQ(lines, (std::vector<std::string>{"A started", "A step 2 If", "A step 2.1 SendDebugLog", "A step 2.2 Repeat",
                                               "A step 2.2.1 LockRepeat", "A completed"}));
}

// ---- The stall guard ------------------------------------------------------------------------

class TutorialExecutorStallTest : public TutorialFixture {
protected:
    std::shared_ptr<Tutorial::Scenario::TutorialStep> Step() { return std::make_shared<Tutorial::Scenario::TutorialStep>(); }
};

TEST_F(TutorialExecutorStallTest, StallAnIdNeverRegisteredIsAbandonedAt60SecondsWithEverythingReset) {
    auto switches = Step();
    switches->PauseGame = std::make_shared<Tutorial::Scenario::Actions::PauseGameAction>();
    switches->PauseGame->IsPause = true;
    switches->LockRepeat = std::make_shared<Tutorial::Scenario::Actions::LockRepeatAction>();
    switches->LockRepeat->IsLock = true;
    auto waits = Step();
    auto element = std::make_shared<WaitForElementStub>();
    element->ElementId = "never.there";
    waits->ShowHighlight = element;
    Write("z.json", Lesson("Next", kSync, R"(, "StartCondition": {"LaunchedMission": {"RequiredMissionIndex": 9}})"));
    Frames(1);
    executor->ForceInsertScenario(atoll_test::Lesson("Waits", {switches, waits}));
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetCampaignMapIndex(9);
    Seconds(59);
    EXPECT_EQ(Running(), "Waits");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(1.1f);
    EXPECT_EQ(LinesWith("Next started"), 1) << "the next lesson starts";
    EXPECT_EQ(LinesWith("Waits abandoned at step 2 ShowHighlight: waited 60 s for the element 'never.there'"), 1);
    EXPECT_TRUE(Logged(LogType::Error, "scenario file Waits.json: Waits abandoned at step 2 ShowHighlight: waited 60 s"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(executor->IsLockRepeater);
    Frames(5);
    EXPECT_EQ(Completed(), std::vector<std::string>{"Next"}) << "an abandoned lesson is not completed";
    EXPECT_EQ(executor->PendingCount(), 1u) << "it stays pending";
    Seconds(5);
    EXPECT_EQ(LinesWith("Waits started"), 1) << "and does not start again in this run";
}

TEST_F(TutorialExecutorStallTest, StallAClickWaitWhileInputIsOffIsAbandoned) {
    auto step = Step();
    step->LockInput = std::make_shared<Tutorial::Scenario::Actions::LockInputAction>();
    step->LockInput->IsLocked = true;
    step->ShowDialog = std::make_shared<WaitForClickStub>();
    Frames(1);
    executor->ForceInsertScenario(atoll_test::Lesson("Deaf", {step}));
    Seconds(61);
    EXPECT_EQ(LinesWith("Deaf abandoned at step 1 ShowDialog: waited 60 s for a click while the player cannot act"), 1);
    EXPECT_TRUE(engine::EventSystem::current()->enabled());
}

TEST_F(TutorialExecutorStallTest, StallAClickWaitWithInputFreeIsNeverAbandoned) {
    auto step = Step();
    auto click = std::make_shared<WaitForClickStub>();
    step->ShowDialog = click;
    Frames(1);
    executor->ForceInsertScenario(atoll_test::Lesson("Patient", {step}));
    Seconds(120);
    EXPECT_EQ(Running(), "Patient");
    EXPECT_EQ(LinesWith("abandoned"), 0);
    *click->clicked = true;
    Frames(3);
    EXPECT_EQ(Completed(), std::vector<std::string>{"Patient"});
}

TEST_F(TutorialExecutorStallTest, StallGameTimeWhileTheTutorialPausesIsAbandoned) {
    Write("a.json", Lesson("Paused", R"([{"PauseGame": {"IsPause": true}, "Wait": {"Seconds": 1}}])"));
    Seconds(61);
    EXPECT_EQ(LinesWith("Paused abandoned at step 1 Wait: waited 60 s for"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialExecutorStallTest, StallADarkenedScreenWithNoHoleCountsAsThePlayerUnableToAct) {
    auto step = Step();
    step->ShowDialog = std::make_shared<WaitForClickStub>();
    Frames(1);
    executor->ForceInsertScenario(atoll_test::Lesson("Dark", {step}));
    Frames(2);
    // A highlight still waiting for its element: every touch lands on the darkening.
    UI::Highlights::Highlighter::Instance().Highlight("later", UI::Highlights::HighlightMode::Circle, true, false, true, false,
                                                      UI::Highlights::ArrowDirection::None, false, false, false, {}, {});
    EXPECT_FALSE(executor->PlayerCanAct());
    Seconds(61);
    EXPECT_EQ(LinesWith("Dark abandoned at step 1 ShowDialog"), 1);
    EXPECT_FALSE(UI::Highlights::Highlighter::Instance().Shown()) << "the highlight is cleared";
}

}  // namespace
}  // namespace atoll_test
