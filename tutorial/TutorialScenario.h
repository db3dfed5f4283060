#pragma once
// One lesson: a start condition, steps run one after another, and optional complete and skip
// conditions with clean-up steps for the skip. Read from a scenario file or built in code.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/tutorial/TutorialId.h"
#include "tutorial/StepList.h"

class TutorialExecutor;

namespace Tutorial::Scenario {

class TutorialScenario : public std::enable_shared_from_this<TutorialScenario> {
public:
    TutorialId Id;
    std::shared_ptr<Conditions::ScenarioCondition> StartCondition;
    std::shared_ptr<Conditions::ScenarioCondition> CompleteCondition;
    std::shared_ptr<Conditions::ScenarioCondition> SkipCondition;
    bool RequiredToPass = true;
    StepList Steps;
    std::optional<StepList> SkipFinalize;

    // Run time only.
    bool IsDone = false;
    // Ended through its skip condition.
    bool Skipped = false;
    // Given up in this run of the game; it stays pending and does not start again.
    bool Abandoned = false;
    // The file it was read from; empty for a lesson built in code.
    std::string FileName;

    // The lesson's routine, hosted by the executor (which keeps it alive through `self`).
    static engine::Routine Run(std::shared_ptr<TutorialScenario> self, TutorialExecutor& executor);
    bool CanStart();
    bool CanComplete();
};

}  // namespace Tutorial::Scenario
