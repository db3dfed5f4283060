/*
 * Waits, loops and branches run as routines that can give control back to the game between frames,
 * while scene loads, locks, pausing and logging are done in one call. Nested steps go through
 * RunSteps or, in RepeatAction, through a loop of its own that also watches the executor's
 * IsLockRepeater, which LockRepeatAction sets. Changes to that flag and to the time scale are
 * recorded in the executor's Locks with a function that puts the old value back.
 */
#include "tutorial/actions/FlowActions.h"

#include <functional>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/EventType.h"
#include "analytics/ParameterEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/conditions/ScenarioCondition.h"

namespace Tutorial::Scenario::Actions {
namespace {

using Tutorial::Actions::RunSteps;
using Tutorial::Actions::WaitUntil;
using Tutorial::Actions::WaitKind;

using Conditions::HoldsNow;

}  // namespace

engine::Routine WaitAction::Process(TutorialExecutor& executor) {
    // Open for the whole wait: it stalls only while a lesson holds time at 0.
    TutorialStallGuard::Ticket ticket =
        executor.OpenWait(TutorialStallGuard::WaitKind::ScaledTime, std::to_string(Seconds) + " s of game time", StartedAt());
    co_await engine::Seconds(Seconds);
}

engine::Routine WaitSceneLoadedAction::Process(TutorialExecutor& executor) {
    const std::string name = LoadedSceneName.value_or("");
    // The active scene is what counts: another scene that is loaded but not active does not end
    // the wait.
    std::function<bool()> loaded = [name] { return engine::SceneManager::GetActiveScene().name() == name; };
    std::string what = "the scene \"" + name + "\"";
    engine::Routine wait = WaitUntil(executor, WaitKind::Existence, what, StartedAt(), loaded);
    co_await std::move(wait);
}

void LoadSceneAction::Process(TutorialExecutor&) {
    if (SceneName) engine::SceneManager::LoadScene(*SceneName);
}

engine::Routine RepeatAction::Process(TutorialExecutor& executor) {
    // Repeats is read anew for each pass. With 2 repeats of three steps inside step 4, the paths
    // run 4.1, 4.2, 4.3 and then the same again.
    for (int pass = 0; pass < Repeats; ++pass) {
        const StepList steps = TODO.value_or(StepList{});
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // A lock raised while a step runs also ends the frame loop below, without stopping
            // that step's actions.
            if (executor.IsLockRepeater) {
                // Forgets its steps, so starting this record again ends at once.
                Repeats = 0;
                TODO.reset();
                co_return;
            }
            std::shared_ptr<TutorialStep> step = steps[i];
            step->Execute(executor, StartedAt().step + "." + std::to_string(i + 1));
            while (!step->IsDone() && !executor.IsLockRepeater) co_await engine::NextFrame();
        }
    }
}

void LockRepeatAction::Process(TutorialExecutor& executor) {
    const bool before = executor.IsLockRepeater;
    engine::Ref<TutorialExecutor> owner(executor);
    // The reference lets the restore do nothing if the executor is gone by then.
    executor.Locks.Record(executor.GetInstanceID(), "IsLockRepeater", [owner, before] {
        if (owner) owner->IsLockRepeater = before;
    });
    executor.IsLockRepeater = IsLock;
}

engine::Routine WhileAction::Process(TutorialExecutor& executor) {
    // Copies taken at the start, so replacing this action's condition or steps does not affect a
    // loop under way.
    const std::shared_ptr<Conditions::ScenarioCondition> condition = WhileCondition;
    const StepList steps = Steps.value_or(StepList{});
    const std::string path = StartedAt().step;
    while (condition && HoldsNow(*condition)) {
        engine::Routine pass = RunSteps(executor, steps, path);
        co_await std::move(pass);
        // A frame a pass, so a loop whose steps end at once cannot hold up the game.
        co_await engine::NextFrame();
    }
}

engine::Routine IfAction::Process(TutorialExecutor& executor) {
    // Tested once, before the nested steps, so a later change of the condition does not switch
    // branches.
    const bool holds = IfCondition && HoldsNow(*IfCondition);
    const std::optional<StepList> chosen = holds ? Steps : ElseSteps;
    if (!chosen) co_return;
    engine::Routine run = RunSteps(executor, *chosen, StartedAt().step);
    co_await std::move(run);
}

void PauseGameAction::Process(TutorialExecutor& executor) {
    // Read before the change: from a scale of 0.5 a pause sets 0, and this restore gives 0.5 back.
    const float before = engine::Time::timeScale();
    // Hard: the lesson that pauses the game gives the time back when it ends.
    executor.Locks.Record(0, "time scale", [before] { engine::Time::SetTimeScale(before); }, TutorialLocks::Kind::Hard,
                          executor.LockOwner());
    engine::Time::SetTimeScale(IsPause ? 0.0f : 1.0f);
}

void SendDebugLogAction::Process(TutorialExecutor&) { engine::Debug::LogError(LogText.value_or("")); }

engine::Routine CompleteTutorialAction::Process(TutorialExecutor&) {
    Analytics::Analytic::FireAppsflyer(Analytics::Events::ParameterEvent(Analytics::Events::EventType::Tutorial, "tutorial_finish"));
    Analytics::Analytic::FireBbEvent("CompleteTutorial", 1.0f);
    engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, 1);
    engine::PlayerPrefs::Save();
    // Nothing here waits; co_return is what makes the function a coroutine.
    co_return;
}

}  // namespace Tutorial::Scenario::Actions
