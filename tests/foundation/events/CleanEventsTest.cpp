// Scene-scoped events and values: emptied at every change of the active scene, while listeners
// added by the new scene's components (built or started) survive until the next change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/CleanAction.h"
#include "foundation/events/CleanValue.h"
#include "tests/engine/core/RuntimeFixture.h"

using SmartValues::CleanAction;
using SmartValues::CleanValue;

namespace {

// Static, like the game's battle and campaign events: they outlive every scene and runtime.
CleanAction<> g_onGameEnd;
CleanAction<int> g_onLevel;
CleanValue<std::string> g_selected;

// Handlers write here instead of into a test's local variable, because the static events can hold
// them longer than a test body lasts.
std::vector<std::string> g_heard;

// Joins both events either in Awake or in Start, as inAwake decides, but not in both, so each
// component is heard once per Invoke.
class Listener : public engine::Component {
public:
    std::string tag;
    bool inAwake = false;
    void Awake() override {
        if (inAwake) Listen();
    }
    void Start() override {
        if (!inAwake) Listen();
    }

private:
    void Listen() {
        // The handlers hold a copy of the tag and not the component, which is destroyed with its
        // scene while the static events live on.
        std::string t = tag;
        g_onGameEnd.Add([t] { g_heard.push_back(t); });
        g_onLevel.Add([t](int level) { g_heard.push_back(t + std::to_string(level)); });
    }
};

class CleanEventsTest : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_heard.clear();
    }
    void Load(const std::string& name, engine::SceneBuilder builder = [](engine::Scene&) {}) {
        // A name is registered only once. On a later call with the same name the first builder
        // stays in use and the one passed in is ignored.
        if (!runtime->world().HasScene(name)) runtime->world().RegisterScene(name, std::move(builder));
        ASSERT_TRUE(runtime->world().LoadSceneNow(name));
    }
    // The tag is captured by value because the builder runs after this call has returned. It sets
    // both fields after AddComponent, so it relies on Awake running later than that; otherwise
    // Awake would see inAwake as false.
    static engine::SceneBuilder WithListener(std::string tag, bool inAwake) {
        return [tag, inAwake](engine::Scene&) {
            auto& l = engine::GameObject::Create("listener").AddComponent<Listener>();
            l.tag = tag;
            l.inAwake = inAwake;
        };
    }
};

}  // namespace

TEST_F(CleanEventsTest, SceneChangeEmptiesEveryEventAndValue) {
    g_onGameEnd.Add([] { g_heard.push_back("old"); });
    g_onLevel.Add([](int) { g_heard.push_back("old level"); });
    g_selected.SetValue("Centurion");
    // Nothing is cleared by hand: the change of the active scene alone must empty all three
    // statics.
    Load("Next");
    g_onGameEnd.Invoke();
    g_onLevel.Invoke(3);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(g_selected.Value(), "");
    // The count shows that the listener was really removed and not merely silenced.
    EXPECT_EQ(g_onGameEnd.Count(), 0u);
}

TEST_F(CleanEventsTest, ListenersOfTheNewScenesComponentsSurviveUntilTheNextLoad) {
    // Added while the scene is built (creation step) and when its components start.
    const std::pair<const char*, bool> cases[] = {{"awake", true}, {"start", false}};
    for (const auto& [tag, inAwake] : cases) {
        SCOPED_TRACE(tag);
        g_heard.clear();
        Load(std::string("Scene ") + tag, WithListener(tag, inAwake));
        // The frame gives Start its chance to run, which the "start" case needs before the first
        // Invoke.
        Frames(1);
        g_onGameEnd.Invoke();
        g_onLevel.Invoke(2);
        // For "awake" the first event adds "awake" and the second "awake2". Exactly two entries
        // also show that nothing is left over from the case before.
        EXPECT_EQ(g_heard, (std::vector<std::string>{tag, std::string(tag) + "2"}));
        Load(std::string("After ") + tag);
        g_heard.clear();
        g_onGameEnd.Invoke();
        EXPECT_TRUE(g_heard.empty());
    }
}

TEST_F(CleanEventsTest, AddRemoveAndInvokeFollowTheEventRules) {
    CleanAction<int> local;
    int calls = 0;
    local.Invoke(1);  // nobody listens: nothing happens
    auto handler = [&](int v) { calls += v; };
    // Each Add makes its own registration with its own token, even for the same handler. Removing
    // the first token leaves the second, so the total goes from 2 to 3 and not to 4.
    engine::EventToken first = local.Add(handler);
    local.Add(handler);
    local.Invoke(1);
    EXPECT_EQ(calls, 2);  // added twice, called twice
    local.Remove(first);
    local.Remove(first);  // already gone: nothing
    local.Invoke(1);
    EXPECT_EQ(calls, 3);
    // Old and new scene are the same here, and the event is emptied all the same.
    local.Clear(runtime->world().GetActiveScene(), runtime->world().GetActiveScene());
    local.Invoke(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(CleanEventsTest, ALocalEventIsEmptiedTooAndLeavesTheRegistryWhenItDies) {
    // The static events are registered already, so the test compares with a starting count instead
    // of with zero.
    const std::size_t before = SmartValues::SceneScoped::RegisteredCount();
    {
        // The unique_ptr ends with the inner block, so the event leaves the registry before the
        // second count and the last load.
        auto local = std::make_unique<CleanAction<>>();
        EXPECT_EQ(SmartValues::SceneScoped::RegisteredCount(), before + 1);
        local->Add([] { g_heard.push_back("local"); });
        Load("Again");
        local->Invoke();
        EXPECT_TRUE(g_heard.empty());
    }
    EXPECT_EQ(SmartValues::SceneScoped::RegisteredCount(), before);
    Load("Once more");  // clearing must not touch the dead event
}

TEST_F(CleanEventsTest, EndingTheRuntimeDropsItsListeners) {
    g_onGameEnd.Add([] { g_heard.push_back("previous run"); });
    g_selected.SetValue("kept?");
    // The old runtime has to be gone before the new one is built. Assigning straight away would
    // construct the second while the first still existed.
    runtime.reset();
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    runtime = std::make_unique<engine::Runtime>(options);
    g_onGameEnd.Invoke();
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(g_selected.Value(), "");
}
