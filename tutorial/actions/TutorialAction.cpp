/*
 * Starts actions, turns their exceptions into a request to abandon the lesson, and supplies the
 * frame-by-frame waits that actions and step lists are built on. A sync action finishes inside
 * Start, while an async one is wrapped in Execute, which marks it done after Process ends without
 * an error.
 */
#include "tutorial/actions/TutorialAction.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "tutorial/TutorialStep.h"

namespace Tutorial::Actions {

void SyncTutorialAction::Start(TutorialExecutor& executor) {
    _isDone = false;
    try {
        Process(executor);
    } catch (...) {
        executor.RequestAbandon(executor.CurrentPlace(), engine::detail::DescribeException(std::current_exception()));
        return;
    }
    _isDone = true;
}

void AsyncTutorialAction::Start(TutorialExecutor& executor) {
    _isDone = false;
    // Set before the routine starts, since Process runs at once and may read StartedAt before its
    // first wait.
    _place = executor.CurrentPlace();
    ++_generation;
    executor.StartRoutine(Execute(shared_from_this(), executor, _generation));
}

engine::Routine AsyncTutorialAction::Execute(std::shared_ptr<AsyncTutorialAction> self, TutorialExecutor& executor,
                                             unsigned generation) {
    std::string failure;
    try {
        engine::Routine process = self->Process(executor);
        co_await std::move(process);
    } catch (...) {
        failure = engine::detail::DescribeException(std::current_exception());
        // An empty text means success below, so an error without a description needs one.
        if (failure.empty()) failure = "the action failed";
    }
    if (!failure.empty()) {
        executor.RequestAbandon(self->_place, failure);
        co_return;
    }
    // If run 1 is still going when run 2 starts, it finds 2 here and leaves the done flag to run
    // 2.
    if (self->_generation == generation) self->Complete();
}

engine::Routine WaitUntil(TutorialExecutor& executor, WaitKind kind, std::string what, Place place,
                          std::function<bool()> done) {
    if (done()) co_return;
    TutorialStallGuard::Ticket ticket = executor.OpenWait(kind, std::move(what), place);
    for (;;) {
        co_await engine::NextFrame();
        if (done()) co_return;
    }
}

engine::Routine RunSteps(TutorialExecutor& executor, Scenario::StepList steps, std::string path) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::shared_ptr<Scenario::TutorialStep> step = steps[i];
        // A null entry is skipped but keeps its number: in list "3" with an empty second entry,
        // the next step is still "3.3".
        if (!step) continue;
        step->Execute(executor, path + "." + std::to_string(i + 1));
        while (!step->IsDone()) co_await engine::NextFrame();
    }
}

}  // namespace Tutorial::Actions
