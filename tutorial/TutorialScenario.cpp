/*
 * Plays a lesson as a routine spread over frames: its steps in order, then a wait for the complete
 * condition. A skip condition that holds while a step is unfinished drops the remaining steps and
 * runs the clean-up list, if it has steps. Run reports its outcome through IsDone and Skipped,
 * while CanStart and CanComplete only evaluate conditions.
 */
#include "tutorial/TutorialScenario.h"

#include <string>

#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/conditions/ScenarioCondition.h"

namespace Tutorial::Scenario {

using Conditions::HoldsNow;


bool TutorialScenario::CanStart() { return !StartCondition || StartCondition->IsSatisfied(); }

// A missing complete condition counts as met, a missing skip condition as not met.
bool TutorialScenario::CanComplete() {
    if (!CompleteCondition || CompleteCondition->IsSatisfied()) return true;
    return SkipCondition && SkipCondition->IsSatisfied();
}

engine::Routine TutorialScenario::Run(std::shared_ptr<TutorialScenario> self, TutorialExecutor& executor) {
    bool skipping = false;
    for (std::size_t i = 0; i < self->Steps.size() && !skipping; ++i) {
        std::shared_ptr<TutorialStep> step = self->Steps[i];
        step->Execute(executor, std::to_string(i + 1));
        while (!step->IsDone()) {
            co_await engine::NextFrame();
            // A step that finished during this frame wins over the skip, which is tested only
            // while the step is unfinished.
            if (step->IsDone()) break;
            if (self->SkipCondition && HoldsNow(*self->SkipCondition)) {
                // The step is left to its actions; nothing stops them.
                skipping = true;
                break;
            }
        }
    }
    if (!skipping) {
        // Here the skip condition merely ends the wait: Skipped is not set and no clean-up runs.
        auto completes = [&self] {
            if (!self->CompleteCondition || HoldsNow(*self->CompleteCondition)) return true;
            return self->SkipCondition && HoldsNow(*self->SkipCondition);
        };
        if (!completes()) {
            TutorialStallGuard::Ticket ticket =
                executor.OpenWait(TutorialStallGuard::WaitKind::Player, "its complete condition", {"end", "CompleteCondition", self.get()});
            do {
                co_await engine::EndOfFrame();
            } while (!completes());
        }
        self->IsDone = true;
        co_return;
    }
    self->Skipped = true;
    if (self->SkipFinalize && !self->SkipFinalize->empty()) {
        // A copy, so the list stays the same across frames even if SkipFinalize is changed.
        const StepList finalize = *self->SkipFinalize;
        for (std::size_t i = 0; i < finalize.size(); ++i) {
            std::shared_ptr<TutorialStep> step = finalize[i];
            step->Execute(executor, "skip." + std::to_string(i + 1));
            while (!step->IsDone()) co_await engine::NextFrame();
        }
        self->IsDone = true;
        executor.CompleteScenario();
        co_return;
    }
    self->IsDone = true;
}

}  // namespace Tutorial::Scenario
