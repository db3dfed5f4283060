#pragma once
// Stand-ins sitting in a step under a real action's key: they wait the way those actions wait,
// for what only the test gives, so the executor can be tested around them.
#include <functional>
#include <memory>
#include <string>

#include "tutorial/TutorialScenario.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/actions/UiActions.h"
#include "tutorial/highlights/UiElementsRegistry.h"

namespace atoll_test {

// Waits for an element id, as a highlight that waits for its element does.
class WaitForElementStub : public Tutorial::Scenario::Actions::ShowHighlightAction {
protected:
    engine::Routine Process(TutorialExecutor& executor) override {
        const std::optional<std::string> id = ElementId;
        std::function<bool()> registered = [id] { return UI::Highlights::UiElementsRegistry::Have(id); };
        std::string what = "the element '" + id.value_or("") + "'";
        engine::Routine wait = Tutorial::Actions::WaitUntil(executor, TutorialStallGuard::WaitKind::Existence, what, StartedAt(), registered);
        co_await std::move(wait);
    }
};

// Waits for a click that only the test gives, as a highlight that waits for a click does.
class WaitForClickStub : public Tutorial::Scenario::Actions::ShowDialogAction {
public:
    std::shared_ptr<bool> clicked = std::make_shared<bool>(false);

protected:
    engine::Routine Process(TutorialExecutor& executor) override {
        std::shared_ptr<bool> flag = clicked;
        std::function<bool()> done = [flag] { return *flag; };
        std::string what = "a click";
        engine::Routine wait = Tutorial::Actions::WaitUntil(executor, TutorialStallGuard::WaitKind::Player, what, StartedAt(), done);
        co_await std::move(wait);
    }
};

// A lesson built in code from steps made by the test.
inline std::shared_ptr<Tutorial::Scenario::TutorialScenario> Lesson(const std::string& id,
                                                                   Tutorial::Scenario::StepList steps) {
    auto lesson = std::make_shared<Tutorial::Scenario::TutorialScenario>();
    lesson->Id = TutorialId(id);
    lesson->Steps = std::move(steps);
    lesson->FileName = id + ".json";
    return lesson;
}

}  // namespace atoll_test
