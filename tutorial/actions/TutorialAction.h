#pragma once
// The two bases of every scenario action. An action is a plain record: the step starts it and
// then asks whether it is done. A sync action acts inside Start; an async one runs a routine on
// the executor. A record is the same object at every start, so its private state persists.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/StepList.h"

namespace Tutorial::Actions {

using Place = TutorialStallGuard::Place;
using WaitKind = TutorialStallGuard::WaitKind;

class IScenarioAction {
public:
    virtual ~IScenarioAction() = default;
    virtual bool IsDone() const = 0;
    virtual void Start(TutorialExecutor& executor) = 0;
};

class SyncTutorialAction : public IScenarioAction {
public:
    bool IsDone() const override { return _isDone; }
    // An action that throws is not done; its lesson is abandoned.
    void Start(TutorialExecutor& executor) override;

protected:
    virtual void Process(TutorialExecutor& executor) = 0;

private:
    bool _isDone = false;
};

class AsyncTutorialAction : public IScenarioAction, public std::enable_shared_from_this<AsyncTutorialAction> {
public:
    bool IsDone() const override { return _isDone; }
    // Starts Process on the executor at once, up to its first wait. The record must be held by
    // a shared_ptr: the routine keeps it alive.
    void Start(TutorialExecutor& executor) override;

protected:
    virtual engine::Routine Process(TutorialExecutor& executor) = 0;
    void Complete() { _isDone = true; }
    // Where this action was started, for stall tickets and errors.
    const Place& StartedAt() const { return _place; }

private:
    static engine::Routine Execute(std::shared_ptr<AsyncTutorialAction> self, TutorialExecutor& executor,
                                   unsigned generation);
    bool _isDone = false;
    Place _place;
    // A new start makes the completion of an older run (left running by a skip) void.
    unsigned _generation = 0;
};

// Waits frame by frame until `done` holds (tested at once first), with a stall ticket of `kind`
// open while it waits. A throwing test passes its error to the caller.
engine::Routine WaitUntil(TutorialExecutor& executor, WaitKind kind, std::string what, Place place,
                          std::function<bool()> done);

// Runs a list of steps: each started in order and waited for, frame by frame; a step that is
// done at once lets the next start in the same frame. `path` is the step path of the list
// ("3.2" for the second step of a list held by step 3).
engine::Routine RunSteps(TutorialExecutor& executor, Scenario::StepList steps, std::string path);

}  // namespace Tutorial::Actions
