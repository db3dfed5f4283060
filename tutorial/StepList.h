#pragma once
// A list of scenario steps, as records hold them (none when the key is absent).
#include <memory>
#include <vector>

namespace Tutorial::Scenario {

class TutorialStep;
using StepList = std::vector<std::shared_ptr<TutorialStep>>;

}  // namespace Tutorial::Scenario

namespace Tutorial::Conditions {
class ScenarioCondition;
}
