#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_steps = nullptr;

class Noting : public Component {
public:
    std::string id;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* s) {
        if (g_steps) g_steps->push_back(id + ":" + s);
    }
};

class Scenes : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_steps = &steps;
        auto build = [](const char* id) {
            return [id](Scene&) { GameObject::Create(id).AddComponent<Noting>().id = id; };
        };
        runtime->world().RegisterScene("A", build("a"));
        runtime->world().RegisterScene("B", build("b"));
        auto& w = runtime->world();
        w.sceneUnloaded.Add([this](const Scene& s) { steps.push_back("unloaded " + s.name()); });
        w.activeSceneChanged.Add([this](const Scene& from, const Scene& to) {
            steps.push_back("active " + from.name() + "->" + to.name());
        });
        w.sceneLoaded.Add([this](const Scene& s, LoadSceneMode) {
            steps.push_back("loaded " + s.name() + "#" + std::to_string(s.buildIndex()));
        });
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        g_steps = nullptr;
    }
    std::vector<std::string> steps;
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(Scenes, LoadIsAppliedAtTheEndOfTheFrameInTheDocumentedOrder) {
    SceneManager::LoadScene("A");
    Frames(1);
    steps.clear();
    SceneManager::LoadScene("B");
    EXPECT_TRUE(steps.empty()) << "a load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(steps, (Steps{"a:OnDisable", "a:OnDestroy", "unloaded A", "active A->B", "b:Awake", "b:OnEnable",
                            "loaded B#2", "b:Start"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST_F(Scenes, PersistentObjectsSurviveAndUnknownScenesAreErrors) {
    auto& keep = GameObject::Create("keep");
    keep.AddComponent<Noting>().id = "keep";
    DontDestroyOnLoad(keep);
    SceneManager::LoadScene("A");
    Frames(1);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("a"), nullptr);
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
}

TEST_F(Scenes, EachHandlerOfAnEngineRaisedEventIsItsOwnBoundary) {
    auto& w = runtime->world();
    // A throwing handler goes before a second one on each event; the second one still runs.
    w.sceneUnloaded.Add([](const Scene&) { throw std::runtime_error("unloaded"); });
    w.sceneUnloaded.Add([this](const Scene&) { steps.push_back("unloaded 2"); });
    w.activeSceneChanged.Add([](const Scene&, const Scene&) { throw 7; });
    w.activeSceneChanged.Add([this](const Scene&, const Scene&) { steps.push_back("active 2"); });
    w.sceneLoaded.Add([](const Scene&, LoadSceneMode) { throw std::string("loaded"); });
    w.sceneLoaded.Add([this](const Scene&, LoadSceneMode) { steps.push_back("loaded 2"); });
    Application::quitting().Add([] { throw std::runtime_error("quitting"); });
    Application::quitting().Add([this] { steps.push_back("quitting 2"); });
    SceneManager::LoadScene("A");
    Frames(1);
    runtime->Quit();
    EXPECT_EQ(steps, (Steps{"unloaded Empty", "unloaded 2", "active Empty->A", "active 2", "a:Awake", "a:OnEnable",
                            "loaded A#1", "loaded 2", "a:Start", "quitting 2"}));
    EXPECT_EQ(CountLogs(LogType::Exception), 4);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Empty");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST(FrameOrder, EveryStepRunsInTheDocumentedOrder) {
    Debug::SetTerminalOutput(false);
    std::vector<std::string> order;
    struct Sys : EngineSystem {
        std::vector<std::string>* out = nullptr;
        void OnPhase(FramePhase p, Runtime&) override {
            static const char* names[] = {"input", "fixed-system", "early", "tweens", "animation", "late-tweens", "render", "end-system"};
            if (out) out->push_back(names[static_cast<int>(p)]);
        }
    };
    struct Steps : Component {
        std::vector<std::string>* out = nullptr;
        void Start() override { out->push_back("start"); }
        void FixedUpdate() override { out->push_back("fixed"); }
        void Update() override { out->push_back("update"); }
        void LateUpdate() override { out->push_back("late"); }
    };
    struct Local {
        static Routine Frame(std::vector<std::string>* out) {
            for (;;) {
                co_await NextFrame();
                out->push_back("routine");
            }
        }
        static Routine End(std::vector<std::string>* out) {
            for (;;) {
                co_await EndOfFrame();
                out->push_back("end-of-frame");
            }
        }
        static Routine Fixed(std::vector<std::string>* out) {
            for (;;) {
                co_await NextFixedStep();
                out->push_back("fixed-routine");
            }
        }
    };
    Runtime rt;
    rt.world().RegisterScene("S", [](Scene&) {});
    rt.Boot("S");
    rt.System<Sys>().out = &order;
    auto& go = GameObject::Create("x");
    auto& c = go.AddComponent<Steps>();
    c.out = &order;
    rt.Step(0.02f);  // starts the component; its routines begin after
    c.StartRoutine(Local::Frame(&order));
    c.StartRoutine(Local::End(&order));
    c.StartRoutine(Local::Fixed(&order));
    order.clear();
    Ref<GameObject> doomed(GameObject::Create("doomed"));
    Destroy(*doomed.Get());
    rt.world().sceneUnloaded.Add([&](const Scene&) { order.push_back(doomed ? "load (doomed alive)" : "load"); });
    SceneManager::LoadScene("S");
    rt.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "fixed-system", "fixed-routine", "early", "update",
                                               "routine", "tweens", "animation", "late", "late-tweens", "render",
                                               "end-of-frame", "end-system", "load"}));
    Debug::SetTerminalOutput(true);
}

namespace {
// Notes whether its object goes down with a scene or on its own.
class TeardownWitness : public Component {
public:
    std::vector<bool>* seen = nullptr;
    void OnDisable() override { seen->push_back(World::Current().isTearingDown()); }
};
}  // namespace

TEST_F(Scenes, TeardownIsMarkedOnlyWhileAnOldSceneGoesDown) {
    SceneManager::LoadScene("A");
    Frames(1);
    std::vector<bool> seen;
    auto& alone = GameObject::Create("alone");
    alone.AddComponent<TeardownWitness>().seen = &seen;
    GameObject::Create("with the scene").AddComponent<TeardownWitness>().seen = &seen;
    Destroy(alone);
    Frames(1);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(World::Current().isTearingDown());
}
