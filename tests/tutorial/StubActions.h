#pragma once
// Stand-ins for actions that act in later work, sitting in a step under their record's key: they
// wait the way those actions wait, or switch what they switch, so the executor can be tested
// around them.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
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

// Switches the interface's input off, recorded as the input lock action records it.
class InputOffStub : public Tutorial::Scenario::Actions::LockInputAction {
protected:
    void Process(TutorialExecutor& executor) override {
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events) return;
        engine::Ref<engine::EventSystem> ref(events);
        const bool before = events->enabled();
        executor.Locks.Record(events->GetInstanceID(), "event system", [ref, before] {
            if (ref) ref->SetEnabled(before);
        }, TutorialLocks::Kind::Hard, executor.LockOwner());
        events->SetEnabled(!IsLocked);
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
