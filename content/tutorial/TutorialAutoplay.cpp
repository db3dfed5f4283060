#include "content/tutorial/TutorialAutoplay.h"

#include <string>

#include "content/AutoplayChain.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/tutorial/TutorialExecutor.h"

namespace content::tutorial {
namespace {

void Line(const std::string& text) { engine::Debug::Log("[Tutorial] " + text); }

// Subscribes to the executor once one exists (the loading scene makes it with the boot objects).
class TutorialLines : public engine::Component {
protected:
    void Update() override {
        if (_subscribed || !TutorialExecutor::InstanceExists()) return;
        TutorialExecutor& executor = TutorialExecutor::Instance();
        executor.OnScenarioStarted.Add(*this, [](const TutorialId& id) { Line(id.Value + " started"); });
        executor.OnActionStarted.Add(*this, [](const TutorialId& id, const std::string& step, const std::string& key) {
            Line(id.Value + " step " + step + " " + key);
        });
        executor.OnScenarioCompleted.Add(*this, [](const TutorialId& id, bool skipped) {
            Line(id.Value + (skipped ? " completed (skipped)" : " completed"));
        });
        executor.OnScenarioAbandoned.Add(
            *this, [](const TutorialId& id, const std::string& step, const std::string& key, const std::string& why) {
                Line(id.Value + " abandoned at step " + step + " " + key + ": " + why);
            });
        _subscribed = true;
    }

private:
    bool _subscribed = false;
};

}  // namespace

void PrintTutorialLines() {
    engine::GameObject& host = engine::GameObject::Create("TutorialLines");
    engine::DontDestroyOnLoad(host);
    host.AddComponent<TutorialLines>();
}

engine::Routine FollowTutorial(AutoplayChain&) {
    // Lessons of this build are played by their own steps; the rest of the chain waits them out.
    for (;;) {
        if (!TutorialExecutor::InstanceExists()) co_return;
        if (!TutorialExecutor::Instance().Busy()) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace content::tutorial
