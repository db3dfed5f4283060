/*
 * Drives scene loads through stepped frames and compares the recorded callbacks and events with
 * exact expected sequences. Components write to the fixture's step list through a file-level
 * pointer, and the world's scene events write to the same list, so the two kinds of step can be
 * ordered against each other. A load is only requested by LoadScene; the frame run after it
 * applies it at its end. Other cases cover objects that teardown hooks try to create, an
 * asynchronous load held back, and the order of the steps within one whole frame.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

// Points at the running fixture's list and is null outside it. Components are created by the
// engine's calls and have no other way to reach the fixture.
std::vector<std::string>* g_steps = nullptr;

class Noting : public Component {
public:
    std::string id;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Does nothing while no list is attached, so a component may be torn down without a fixture
    // listening.
    void Note(const char* s) {
        if (g_steps) g_steps->push_back(id + ":" + s);
    }
};

class Scenes : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        // The base boots "Empty" before the list and the handlers below are attached, so that
        // first load leaves no steps behind.
        RuntimeFixture::SetUp();
        g_steps = &steps;
        auto build = [](const char* id) {
            // The id is set after AddComponent returns, yet the expected steps read "a:Awake":
            // during a load, Awake comes after the builder has filled in the object.
            return [id](Scene&) { GameObject::Create(id).AddComponent<Noting>().id = id; };
        };
        // Registration order decides the build index: "Empty" came first, so A reports #1 and B
        // reports #2.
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
        // The runtime goes first, while the list and the pointer are still valid, because its
        // teardown can call OnDisable, OnDestroy and the handlers that capture this fixture.
        RuntimeFixture::TearDown();
        g_steps = nullptr;
    }
    // A member of the derived class is destroyed before the base's runtime pointer, so the reset
    // in TearDown is what keeps a late callback from writing into a dead list.
    std::vector<std::string> steps;
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(Scenes, LoadIsAppliedAtTheEndOfTheFrameInTheDocumentedOrder) {
    SceneManager::LoadScene("A");
    Frames(1);
    // Drops the steps of loading A, leaving only the exchange of A for B to compare.
    steps.clear();
    SceneManager::LoadScene("B");
    EXPECT_TRUE(steps.empty()) << "a load waits for the end of the frame";
    Frames(1);
    // The old scene is disabled, destroyed and reported before anything of the new one wakes.
    // Start comes after the loaded event but within the same frame, so a single Frames(1) shows
    // it.
    EXPECT_EQ(steps, (Steps{"a:OnDisable", "a:OnDestroy", "unloaded A", "active A->B", "b:Awake", "b:OnEnable",
                            "loaded B#2", "b:Start"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
}

TEST_F(Scenes, PersistentObjectsSurviveAndUnknownScenesAreErrors) {
    auto& keep = GameObject::Create("keep");
    keep.AddComponent<Noting>().id = "keep";
    // The object was made in "Empty" and would go down with it when A loads.
    DontDestroyOnLoad(keep);
    SceneManager::LoadScene("A");
    Frames(1);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("a"), nullptr);
    // No scene has this name: the request costs one error in the log, and A stays active.
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
}

TEST_F(Scenes, EachHandlerOfAnEngineRaisedEventIsItsOwnBoundary) {
    auto& w = runtime->world();
    // A throwing handler goes before a second one on each event; the second one still runs.
    w.sceneUnloaded.Add([](const Scene&) { throw std::runtime_error("unloaded"); });
    // Each event now has three handlers: the fixture's, the throwing one and this. Both
    // non-throwing entries must appear for each scene event.
    w.sceneUnloaded.Add([this](const Scene&) { steps.push_back("unloaded 2"); });
    // An int here and a std::string below are not std::exception types, so the boundary has to
    // catch any thrown type.
    w.activeSceneChanged.Add([](const Scene&, const Scene&) { throw 7; });
    w.activeSceneChanged.Add([this](const Scene&, const Scene&) { steps.push_back("active 2"); });
    w.sceneLoaded.Add([](const Scene&, LoadSceneMode) { throw std::string("loaded"); });
    w.sceneLoaded.Add([this](const Scene&, LoadSceneMode) { steps.push_back("loaded 2"); });
    Application::quitting().Add([] { throw std::runtime_error("quitting"); });
    Application::quitting().Add([this] { steps.push_back("quitting 2"); });
    SceneManager::LoadScene("A");
    Frames(1);
    // Raises the quitting event within the call, with no further frame needed. Scene A's object is
    // not yet torn down, as no "a:OnDisable" appears.
    runtime->Quit();
    EXPECT_EQ(steps, (Steps{"unloaded Empty", "unloaded 2", "active Empty->A", "active 2", "a:Awake", "a:OnEnable",
                            "loaded A#1", "loaded 2", "a:Start", "quitting 2"}));
    // One for each event: unloaded, active changed, loaded and quitting.
    EXPECT_EQ(CountLogs(LogType::Exception), 4);
}

namespace {

// Makes a copy of itself (`left` more after it; -1 for ever) when it is destroyed or disabled.
class Debris : public Component {
public:
    // Counters are shared by the source and its copies, because copies that are discarded cannot
    // be asked afterwards.
    static inline int woken = 0;
    static inline int made = 0;
    int left = 0;
    bool onDisable = false;
    // Creates the object that will carry the copy; when empty, a plain root named "debris" is
    // used.
    std::function<GameObject&()> place;
    void Awake() override { ++woken; }
    // Exactly one of the two hooks spawns, chosen by the flag, so one object going down makes one
    // copy and not two.
    void OnDisable() override {
        if (onDisable) Spawn();
    }
    void OnDestroy() override {
        if (!onDisable) Spawn();
    }
    void Spawn() {
        // Ends a finite chain: 50 hands 49 to its copy and so on down to 0, while -1 is passed on
        // unchanged and never gets here.
        if (left == 0) return;
        // Counted before the object is created, so the attempt is recorded whatever becomes of the
        // copy.
        ++made;
        GameObject& go = place ? place() : GameObject::Create("debris");
        auto& next = go.AddComponent<Debris>();
        next.left = left < 0 ? -1 : left - 1;
        next.onDisable = onDisable;
        next.place = place;
    }
};

}  // namespace

TEST_F(Scenes, TheOldScenesTeardownCreatesNothing) {
    auto& keep = GameObject::Create("keep");
    // Persistent for the whole test, so one case can use it as a parent that survives the load and
    // could carry children across.
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    // Has a child of its own, so a copy that slipped through would be found under two names,
    // "crate" and "lid".
    const Template crate{"crate", [](GameObject& root) { GameObject::Create("lid", root.transform()); }};
    struct Case {
        const char* name;
        int chain;
        bool onDisable;
        std::function<GameObject&()> place;
    };
    const Case cases[] = {
        {"a chain of 50 roots", 50, false, nullptr},
        {"an endless chain", -1, false, nullptr},
        {"an endless chain from OnDisable", -1, true, nullptr},
        {"children of a persistent object", -1, false, [keepRef]() -> GameObject& { return GameObject::Create("child", keepRef->transform()); }},
        {"copies of a template", -1, false, [&crate]() -> GameObject& { return Instantiate(crate); }},
        {"moved to the persistent scene", -1, false, []() -> GameObject& {
             GameObject& go = GameObject::Create("escapee");
             DontDestroyOnLoad(go);
             return go;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Belongs to the scene active at the time, "Empty" in the first case and B in the later
        // ones, and goes down when A is loaded.
        auto& source = GameObject::Create("crate-source").AddComponent<Debris>();
        source.left = c.chain;
        source.onDisable = c.onDisable;
        source.place = c.place;
        // Reset after the source exists, so its own waking is not counted and a later woken count
        // can come only from copies.
        Debris::woken = Debris::made = 0;
        logs.clear();
        SceneManager::LoadScene("A");
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
        // Only the source spawns. Even the chain of 50 gives 1, because the copy does not live to
        // be disabled or destroyed in turn.
        EXPECT_EQ(Debris::made, 1) << "what the teardown made never woke to make more";
        EXPECT_EQ(Debris::woken, 0);
        EXPECT_EQ(keep.transform().childCount(), 0);
        for (const char* name : {"debris", "child", "crate", "lid", "escapee"}) EXPECT_EQ(GameObject::Find(name), nullptr) << name;
        EXPECT_EQ(runtime->world().ObjectCount(), 2u) << "only 'keep' and scene A's object";
        // One warning for the load, even in the template case, where a copy consists of two
        // objects.
        ASSERT_EQ(CountLogs(LogType::Warning), 1);
        for (const auto& [type, line] : logs)
            if (type == LogType::Warning) {
                // The warning names the component and the object whose hook did the creating, not
                // the object that was made.
                EXPECT_NE(line.find("Debris on 'crate-source'"), std::string::npos) << line;
            }
        // The next load starts clean: no warning without a spawn.
        logs.clear();
        // Besides checking for a quiet load, this leaves A, so the next case can again replace
        // another scene with A.
        SceneManager::LoadScene("B");
        Frames(1);
        EXPECT_EQ(CountLogs(LogType::Warning), 0);
    }
}

TEST_F(Scenes, AComponentMadeInAFrameThatEndsWithALoadStartsInTheLoadsStartStep) {
    struct Late : Noting {
        // Set in the constructor because the component is added in the middle of a frame, where
        // Awake may come before the caller could set a field.
        Late() { id = "late"; }
    };
    struct Maker : Component {
        void Update() override {
            if (!armed) return;
            // Cleared before adding, so one arming makes one component.
            armed = false;
            gameObject().AddComponent<Late>();
        }
        bool armed = false;
    };
    auto& keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Maker& maker = keep.AddComponent<Maker>();
    Frames(1);  // the maker starts
    steps.clear();
    maker.armed = true;
    SceneManager::LoadScene("A");
    Frames(1);  // the maker adds a component in its Update; the frame ends with the load
    // The late component wakes at once in Update, but its Start has to wait for the load's start
    // step. There it goes before the scene's own object, having been made earlier.
    EXPECT_EQ(steps, (Steps{"late:Awake", "late:OnEnable", "unloaded Empty", "active Empty->A", "a:Awake", "a:OnEnable",
                            "loaded A#1", "late:Start", "a:Start"}));
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("B");
    // Must be cleared before a frame runs, or the load could activate its scene first.
    op->allowSceneActivation = false;
    Frames(10);
    // Ten frames do not move progress past 0.9: the old scene stays active and the operation is
    // not done until activation is allowed.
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
    // This case builds its own Runtime without the fixture and its log capture, so terminal output
    // is switched off here and back on at the end.
    Debug::SetTerminalOutput(false);
    std::vector<std::string> order;
    struct Sys : EngineSystem {
        std::vector<std::string>* out = nullptr;
        void OnPhase(FramePhase p, Runtime&) override {
            // Indexed by the value of the phase, so the names must stand in the order of the
            // FramePhase enumerators.
            static const char* names[] = {"input", "fixed-system", "early", "tweens", "animation", "late-tweens", "render", "end-system"};
            // The system exists before its list is attached, so a phase without a list is skipped.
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
    // Takes the component's Start out of the way, so the next step shows an ordinary frame with
    // just one fixed step.
    rt.Step(0.02f);  // starts the component; its routines begin after
    // Each start call runs only to its first wait and records nothing, so the three routines make
    // their first entries in the frame that is compared.
    c.StartRoutine(Local::Frame(&order));
    c.StartRoutine(Local::End(&order));
    c.StartRoutine(Local::Fixed(&order));
    order.clear();
    // The reference tests false once its object is gone, which lets the unload handler below tell
    // whether pending destruction was carried out before the load.
    Ref<GameObject> doomed(GameObject::Create("doomed"));
    Destroy(*doomed.Get());
    rt.world().sceneUnloaded.Add([&](const Scene&) { order.push_back(doomed ? "load (doomed alive)" : "load"); });
    SceneManager::LoadScene("S");
    rt.Step(0.02f);
    // The plain "load" at the end means that the doomed object was already gone. Routines resume
    // after their matching callbacks: after the fixed system, after Update, and after rendering.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "fixed-system", "fixed-routine", "early", "update",
                                               "routine", "tweens", "animation", "late", "late-tweens", "render",
                                               "end-of-frame", "end-system", "load"}));
    // The setting is global and would otherwise stay off for the tests that follow.
    Debug::SetTerminalOutput(true);
}

namespace {
// Notes whether its object goes down with a scene or on its own.
class TeardownWitness : public Component {
public:
    // Has to be set before the object is disabled, as OnDisable writes through it without a check.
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
    // Goes down at the end of the next frame with no load under way, giving the false. The other
    // object stays until B replaces A, giving the true.
    Destroy(alone);
    Frames(1);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The mark is lowered again once the load has finished.
    EXPECT_FALSE(World::Current().isTearingDown());
}
