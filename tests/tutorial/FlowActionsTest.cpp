/*
 * Plays short lessons written as inline JSON and checks on which frame or second each flow action
 * reports that it is done. Insert starts a lesson, Frames and Seconds let the engine run, and the
 * expectations then read the action's IsDone or count log lines. The actions of one step object
 * run side by side, while the objects of the array run one after another. C++ indexes count from
 * zero but log labels from one, so Steps[1] logs as step 2 and its first inner step as "step 2.1".
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/tutorial/LessonFixture.h"

using engine::LogType;
using namespace Tutorial::Scenario::Actions;

namespace atoll_test {
namespace {

using FlowActionsFixture = LessonFixture;

// TEST_F takes the suite name from the class, so an empty class per action puts the action's name
// in the report while all of them share one fixture.
class WaitActionTest : public FlowActionsFixture {};
class WaitSceneLoadedActionTest : public FlowActionsFixture {};
class LoadSceneActionTest : public FlowActionsFixture {};
class RepeatActionTest : public FlowActionsFixture {};
class LockRepeatActionTest : public FlowActionsFixture {};
class WhileActionTest : public FlowActionsFixture {};
class IfActionTest : public FlowActionsFixture {};
class PauseGameActionTest : public FlowActionsFixture {};
class CompleteTutorialActionTest : public FlowActionsFixture {};
class WaitReloadTitanSkillActionTest : public FlowActionsFixture {};
class CheckBattleEndActionTest : public FlowActionsFixture {};

TEST_F(WaitActionTest, NoSecondsEndsOnALaterFrameNeverInsideStart) {
    auto lesson = Insert(R"([{"Wait": {"Seconds": 0}}])");
    // The first frame starts the wait and the second ends it, so even zero seconds costs a frame.
    Frames(1);
    const auto& wait = lesson->Steps[0]->Wait;
    EXPECT_FALSE(wait->IsDone());
    Frames(1);
    EXPECT_TRUE(wait->IsDone());
}

TEST_F(WaitActionTest, APausedGameHoldsTheWaitUntilTimeRunsAgain) {
    auto lesson = Insert(R"([{"PauseGame": {"IsPause": true}}, {"Wait": {"Seconds": 1}}])");
    Seconds(3);
    EXPECT_FALSE(lesson->Steps[1]->Wait->IsDone());
    // The time scale is set by hand because the lesson itself is stuck at the wait and could not
    // reach a second PauseGame. The three seconds before this count for nothing: 0.9 s of running
    // time is still short of 1, and 0.9 + 0.2 = 1.1 s is past it.
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.9f);
    EXPECT_FALSE(lesson->Steps[1]->Wait->IsDone());
    Seconds(0.2f);
    EXPECT_TRUE(lesson->Steps[1]->Wait->IsDone());
}

TEST_F(WaitSceneLoadedActionTest, TheSceneAlreadyActiveEndsItInsideStart) {
    auto lesson = Insert(R"([{"WaitScene": {"LoadedSceneName": "Empty"}}, {"SendDebugLog": {"LogText": "next"}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->WaitScene->IsDone());
    EXPECT_EQ(Errors("next"), 1) << "the next step started in the same frame";
}

TEST_F(WaitSceneLoadedActionTest, AnotherSceneIsWaitedForAndLoadSceneSwitchesOnTheNextFrame) {
    // Both actions sit in one step, so they start together. LoadScene is done as soon as it has
    // asked for the load, before the scene has changed, which is why a lesson that needs the new
    // scene pairs it with WaitScene.
    auto lesson = Insert(R"([{"LoadScene": {"SceneName": "Game"}, "WaitScene": {"LoadedSceneName": "Game"}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->LoadScene->IsDone());
    EXPECT_FALSE(lesson->Steps[0]->WaitScene->IsDone());
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_TRUE(lesson->Steps[0]->WaitScene->IsDone()) << "the lesson lives through the load";
}

TEST_F(RepeatActionTest, ThreePassesOfTwoStepsStartSixStepsEachWaitedFor) {
    Insert(R"([{"Repeat": {"Repeats": 3, "TODO": [{"Wait": {"Seconds": 0.1}}, {"Wait": {"Seconds": 0.1}}]}}])");
    // Three passes of two 0.1 s waits need about 0.6 s. At 0.35 s some of the six must still be
    // unstarted, and at 0.85 s all have run, with 0.25 s to spare for frames lost between steps.
    Seconds(0.35f);
    EXPECT_LT(LinesWith("step 1.1 Wait") + LinesWith("step 1.2 Wait"), 6) << "each step is waited for";
    Seconds(0.5f);
    EXPECT_EQ(LinesWith("step 1.1 Wait"), 3);
    EXPECT_EQ(LinesWith("step 1.2 Wait"), 3);
    EXPECT_TRUE(Done());
}

TEST_F(RepeatActionTest, NoRepeatsEndsAtOnce) {
    auto lesson = Insert(R"([{"Repeat": {"Repeats": 0, "TODO": [{"Wait": {"Seconds": 5}}]}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->Repeat->IsDone());
    EXPECT_EQ(LinesWith("step 1.1"), 0);
}

TEST_F(LockRepeatActionTest, ALockSetBeforeARepeatEndsItAtOnceAndItForgetsItsSteps) {
    auto lesson = Insert(R"([{"LockRepeat": {"IsLock": true}}, {"Repeat": {"Repeats": 2, "TODO": [{"Wait": {"Seconds": 1}}]}},
                             {"LockRepeat": {"IsLock": false}}, {"Repeat": {"Repeats": 1, "TODO": [{"Wait": {"Seconds": 0.1}}]}}])");
    Frames(1);
    const auto& blocked = lesson->Steps[1]->Repeat;
    EXPECT_TRUE(blocked->IsDone());
    // The blocked repeat drops its count and its step list, so clearing the lock in step 3 cannot
    // bring it back to life. Only the repeat in step 4, which starts after the lock is cleared,
    // runs its inner wait.
    EXPECT_EQ(blocked->Repeats, 0);
    EXPECT_FALSE(blocked->TODO);
    EXPECT_EQ(LinesWith("step 2.1"), 0);
    Seconds(0.5f);
    EXPECT_EQ(LinesWith("step 4.1 Wait"), 1) << "cleared, the lock lets the next repeat run";
    EXPECT_TRUE(Done());
}

TEST_F(LockRepeatActionTest, ALockBesideARunningRepeatStopsItWithinAFrame) {
    auto lesson = Insert(R"([{"Repeat": {"Repeats": 5, "TODO": [{"Wait": {"Seconds": 10}}]}, "LockRepeat": {"IsLock": true}}])");
    // The inner wait is logged once, so the repeat had begun before the lock took hold. It then
    // ends within two frames although a 10 s wait and four more passes were left.
    Frames(2);
    EXPECT_TRUE(lesson->Steps[0]->Repeat->IsDone());
    EXPECT_EQ(LinesWith("step 1.1 Wait"), 1);
    EXPECT_FALSE(lesson->Steps[0]->Repeat->TODO);
}

TEST_F(WhileActionTest, AFalseConditionAtTheStartEndsItWithoutAStep) {
    auto lesson = Insert(R"([{"While": {"WhileCondition": {"CurrentScene": {"SceneName": "Game"}}, "Steps": [{"Wait": {"Seconds": 1}}]}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->While->IsDone());
    EXPECT_EQ(LinesWith("step 1.1"), 0);
}

TEST_F(WhileActionTest, AnEndlessLoopOfInstantStepsTakesAFrameAPass) {
    // An empty condition counts as true, so this loop has no end of its own. It must give up the
    // frame after each pass, or steps that finish at once would never let Frames return. Ten
    // frames give 9 to 11 passes, one frame of slack either way.
    Insert(R"([{"While": {"WhileCondition": {}, "Steps": [{"SendDebugLog": {"LogText": "pass"}}]}}])");
    Frames(10);
    EXPECT_GE(Errors("pass"), 9);
    EXPECT_LE(Errors("pass"), 11);
    Frames(10);
    EXPECT_GE(Errors("pass"), 19) << "the game goes on while it loops";
}

TEST_F(WhileActionTest, ItLoopsUntilATestFindsTheConditionFalse) {
    auto lesson = Insert(R"([{"While": {"WhileCondition": {"CurrentScene": {"SceneName": "Empty"}}, "Steps": [{"Wait": {"Seconds": 0.5}}]}}])");
    Seconds(1.2f);
    EXPECT_FALSE(lesson->Steps[0]->While->IsDone());
    engine::SceneManager::LoadScene("StartScene");
    // Passes begin near 0, 0.5 and 1.0 s, and the scene changes at about 1.2 s. One more second is
    // longer than a whole 0.5 s pass, so a test of the condition is sure to fall within it.
    Seconds(1);
    EXPECT_TRUE(lesson->Steps[0]->While->IsDone());
}

TEST_F(IfActionTest, TheChosenListRunsAndAFailedTestWithoutElseEndsAtOnce) {
    // The active scene is "Empty", so the first two conditions fail: the first has no else list
    // and ends, the second logs "else". The third condition is empty and therefore true, which
    // gives the single "then". Steps of an else list are labelled like those of the main list,
    // hence "step 2.1" for it.
    auto lesson = Insert(R"([{"If": {"IfCondition": {"CurrentScene": {"SceneName": "Game"}}, "Steps": [{"SendDebugLog": {"LogText": "then"}}]}},
                             {"If": {"IfCondition": {"CurrentScene": {"SceneName": "Game"}}, "Steps": [{"SendDebugLog": {"LogText": "then"}}],
                                     "ElseSteps": [{"SendDebugLog": {"LogText": "else"}}]}},
                             {"If": {"IfCondition": {}, "Steps": [{"SendDebugLog": {"LogText": "then"}}]}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->If->IsDone());
    EXPECT_EQ(Errors("else"), 1);
    EXPECT_EQ(Errors("then"), 1);
    EXPECT_EQ(LinesWith("step 2.1 SendDebugLog"), 1);
    EXPECT_EQ(LinesWith("step 3.1 SendDebugLog"), 1);
}

TEST_F(PauseGameActionTest, ItStopsAndRestartsGameTimeAndIsRecordedForTheLesson) {
    auto lesson = Insert(R"([{"PauseGame": {"IsPause": true}}, {"Wait": {"Seconds": 0}}])");
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(executor->TimeFrozenByTutorial());
    EXPECT_EQ(executor->Locks.Recorded(), std::vector<std::string>{"time scale"});
    // Start reads IsPause anew on each call, so the same action object can undo its own pause.
    // Calling it directly leaves the lesson's own progress out of the check.
    lesson->Steps[0]->PauseGame->IsPause = false;
    lesson->Steps[0]->PauseGame->Start(*executor);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CompleteTutorialActionTest, ItMarksTheTutorialFinishedAndTheLessonGoesOn) {
    auto lesson = Insert(R"([{"CompleteTutorial": {}}, {"Wait": {"Seconds": 0.5}}])");
    Frames(1);
    EXPECT_TRUE(lesson->Steps[0]->CompleteTutorial->IsDone());
    // The default of 0 makes a missing key fail the check, so it passes only if the action really
    // stored 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialExecutor::CompleteTutorialKey, 0), 1);
    EXPECT_EQ(Running(), "Flow");
    Seconds(1);
    EXPECT_TRUE(Done());
}

// Stands in for the skill button, with a plain flag the test flips by hand. It is a component so
// that a game object can carry it, and it starts unloaded so that finding the button alone does
// not end the action.
class SkillButton : public engine::Component, public ITitanSkillButton {
public:
    bool loaded = false;
    bool SkillLoaded() const override { return loaded; }
};

TEST_F(WaitReloadTitanSkillActionTest, ItWaitsForTheButtonAndThenForItsSkill) {
    auto lesson = Insert(R"([{"WaitReloadTitanSkill": {}}])");
    Seconds(2);
    const auto& action = lesson->Steps[0]->WaitReloadTitanSkill;
    EXPECT_FALSE(action->IsDone());
    auto& button = engine::GameObject::Create("Titan").AddComponent<SkillButton>();
    executor->GiantsSkillButton = &button;
    Seconds(1);
    EXPECT_FALSE(action->IsDone());
    button.loaded = true;
    Frames(2);
    EXPECT_TRUE(action->IsDone());
}

TEST_F(CheckBattleEndActionTest, ItWaitsForABattleAndThenForItsEnd) {
    auto lesson = Insert(R"([{"CheckBattleEnd": {}}])");
    Seconds(2);
    const auto& action = lesson->Steps[0]->CheckBattleEnd;
    EXPECT_FALSE(action->IsDone());
    auto& battle = FakeBattle::Create();
    battle.started = true;
    // A started battle that is not over must hold the action for the whole 70 s. The log is
    // checked as well, since a step given up on would otherwise look the same as one still
    // waiting.
    Seconds(70);
    EXPECT_FALSE(action->IsDone());
    EXPECT_EQ(LinesWith("abandoned"), 0) << "a battle the player can fight is waited out";
    battle.over = true;
    Frames(2);
    EXPECT_TRUE(action->IsDone());
}

}  // namespace
}  // namespace atoll_test
