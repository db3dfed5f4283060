/*
 * Holds the settings of the flow actions as public fields, with the work in an overridden Process.
 * On the synchronous base Process finishes in one call; on the asynchronous base it returns a
 * routine that may last many frames. LockRepeatAction and RepeatAction do not refer to each other:
 * they meet through a flag on the executor.
 */
#pragma once
// The actions that shape a lesson's flow: waiting for time, a scene, the end of a battle or the
// titan skill; loading a scene; repeating, looping and branching over nested steps; pausing;
// writing to the log; marking the whole tutorial finished.
#include <memory>
#include <optional>
#include <string>

#include "tutorial/actions/TutorialAction.h"

namespace Tutorial::Scenario::Actions {

using Tutorial::Actions::AsyncTutorialAction;
using Tutorial::Actions::SyncTutorialAction;

class WaitAction : public AsyncTutorialAction {
public:
    float Seconds = 0.0f;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class WaitSceneLoadedAction : public AsyncTutorialAction {
public:
    std::optional<std::string> LoadedSceneName;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class LoadSceneAction : public SyncTutorialAction {
public:
    std::optional<std::string> SceneName;

protected:
    void Process(TutorialExecutor& executor) override;
};

class RepeatAction : public AsyncTutorialAction {
public:
    // Read again at the start of each pass, and dropped when the repeater lock cuts the run short.
    std::optional<StepList> TODO;
    // Zero or less runs no pass.
    int Repeats = 0;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class LockRepeatAction : public SyncTutorialAction {
public:
    // True also ends a repeat already under way, at its next check of the flag.
    bool IsLock = false;

protected:
    void Process(TutorialExecutor& executor) override;
};

class WhileAction : public AsyncTutorialAction {
public:
    // Tested before each pass, so the steps may not run at all; null gives no pass.
    std::shared_ptr<Conditions::ScenarioCondition> WhileCondition;
    std::optional<StepList> Steps;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class IfAction : public AsyncTutorialAction {
public:
    std::shared_ptr<Conditions::ScenarioCondition> IfCondition;
    std::optional<StepList> Steps;
    // Chosen when the condition fails or is null; if absent then, the action ends without running
    // a step.
    std::optional<StepList> ElseSteps;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class PauseGameAction : public SyncTutorialAction {
public:
    // False sets the time scale to 1, whatever it was before.
    bool IsPause = false;

protected:
    void Process(TutorialExecutor& executor) override;
};

class SendDebugLogAction : public SyncTutorialAction {
public:
    std::optional<std::string> LogText;

protected:
    void Process(TutorialExecutor& executor) override;
};

class CheckBattleEndAction : public AsyncTutorialAction {
protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class WaitReloadTitanSkillAction : public AsyncTutorialAction {
protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

// Sends its analytics events and stores the finished flag without waiting for a frame in between.
class CompleteTutorialAction : public AsyncTutorialAction {
protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

// No step key holds it.
class SkipStartBattleTimerAction : public AsyncTutorialAction {
protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

}  // namespace Tutorial::Scenario::Actions
