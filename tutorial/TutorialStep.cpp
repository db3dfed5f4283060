/*
 * Starts the actions of a step from one getter table built by the key macro, and keeps them so
 * that IsDone asks the actions last started rather than the fields.
 */
#include "tutorial/TutorialStep.h"

namespace Tutorial::Scenario {

const std::vector<TutorialStep::Key>& TutorialStep::Keys() {
    static const std::vector<Key> keys{
#define ATOLL_STEP_KEY(key, record) \
    Key{#key, [](const TutorialStep& s) -> std::shared_ptr<Tutorial::Actions::IScenarioAction> { return s.key; }},
        ATOLL_TUTORIAL_STEP_KEYS(ATOLL_STEP_KEY)
#undef ATOLL_STEP_KEY
    };
    return keys;
}

void TutorialStep::Execute(TutorialExecutor& executor, const std::string& path) {
    std::vector<std::pair<std::string_view, std::shared_ptr<Tutorial::Actions::IScenarioAction>>> present;
    for (const Key& key : Keys())
        if (auto action = key.get(*this)) present.emplace_back(key.name, std::move(action));
    // Both lists are filled before the first Start, and the loop below holds its own pointers, so
    // a Start that changes this step's fields does not disturb it.
    _current.clear();
    for (auto& p : present) _current.push_back(p.second);
    _started = true;
    for (auto& [name, action] : present) {
        executor.SetCurrentPlace({path, std::string(name), executor.LockOwner()});
        executor.ReportActionStarted(path, std::string(name));
        action->Start(executor);
    }
}

// An executed step without actions is done at once, since the loop finds nothing unfinished.
bool TutorialStep::IsDone() const {
    if (!_started) return false;
    for (const auto& action : _current)
        if (!action->IsDone()) return false;
    return true;
}

bool TutorialStep::Empty() const {
    for (const Key& key : Keys())
        if (key.get(*this)) return false;
    return true;
}

}  // namespace Tutorial::Scenario
