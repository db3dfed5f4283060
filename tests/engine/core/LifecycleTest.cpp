/*
 * Checks the order in which the runtime calls a component's steps as objects are made, switched on
 * and off, copied and destroyed. A Probe writes each of its steps to a trace owned by the fixture;
 * a test runs some frames and then takes the trace, which empties it, so each comparison covers
 * just what happened since the last one. Within a frame, pending Starts come before the updates,
 * and destruction asked for meanwhile is applied after the late updates. Later tests look at
 * references, templates and copies, which depend on the same moments.
 */
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"

using namespace engine;

namespace {

// A global because AddComponent takes no arguments here, and waking steps can run before a test
// gets hold of the new Probe. While null, nothing is recorded.
std::vector<std::string>* g_trace = nullptr;

// Records every lifecycle step as "<name>:<step>".
class Probe : public Component {
public:
    // On an active object Awake and OnEnable run inside AddComponent, so they are logged as "p"
    // even if the test names the Probe right after.
    std::string id = "p";
    int updates = 0;
    // Off by default, which keeps traces free of how many fixed steps happen to fit into a frame.
    bool traceFixed = false;
    std::function<void(Probe&)> onUpdate;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        ++updates;
        Log("Update");
        // Runs after the step is logged, so an exception or a destruction in the callback still
        // leaves its Update in the trace.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override {
        if (traceFixed) Log("FixedUpdate");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const char* step) {
        if (g_trace) g_trace->push_back(id + ":" + step);
    }
};

class Lifecycle : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        // The base goes first: steps that run during its teardown still find the trace. The
        // pointer is cleared before the fixture, and the trace with it, is gone.
        RuntimeFixture::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> Take() {
        auto t = trace;
        trace.clear();
        return t;
    }
    std::vector<std::string> trace;
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, AddedToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Probe>().traceFixed = true;
    EXPECT_EQ(Take(), (Steps{"p:Awake", "p:OnEnable"}));
    runtime->Step(0.02f);  // exactly one fixed step: FixedUpdate only after Start, so none yet
    EXPECT_EQ(Take(), (Steps{"p:Start", "p:Update", "p:LateUpdate"}));
    // The component has started by now, so the fixed step runs, and it comes before Update.
    runtime->Step(0.02f);
    EXPECT_EQ(Take(), (Steps{"p:FixedUpdate", "p:Update", "p:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    auto& go = GameObject::Create("a");
    // Switched off before the component is added, so AddComponent wakes nothing.
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"p:Awake", "p:OnEnable"}));
    // Switching off and on again does not repeat Awake. No frame has run yet, so Start is still
    // owed and comes first in the next one.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (Steps{"p:OnDisable", "p:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take().front(), "p:Start");
    EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, ChildOfInactiveParentWakesWithParent) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", parent.transform());
    // Nothing has woken yet, so the name is in place in time and Awake is logged under "c".
    child.AddComponent<Probe>().id = "c";
    // The child was not switched off itself; the parent's state decides.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(Take(), (Steps{"c:Awake", "c:OnEnable"}));
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    auto& go = GameObject::Create("a");
    auto& maker = go.AddComponent<Probe>();
    maker.id = "m";
    bool made = false;
    maker.onUpdate = [&](Probe& self) {
        // Limits the callback to one new component, as it runs again in the second frame.
        if (made) return;
        made = true;
        self.gameObject().AddComponent<Probe>().id = "n";  // wakes as "p", then is named
    };
    Take();
    Frames(1);
    // The new Probe wakes in the middle of m's Update. It has not started, so it gets no
    // LateUpdate in this frame.
    EXPECT_EQ(Take(), (Steps{"m:Start", "m:Update", "p:Awake", "p:OnEnable", "m:LateUpdate"}));
    Frames(1);
    // Start of `n` runs ahead of m's Update, although `m` comes first in the order of updates.
    EXPECT_EQ(Take(), (Steps{"n:Start", "m:Update", "n:Update", "m:LateUpdate", "n:LateUpdate"}));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsStepsAndReenablingDoesNotStartAgain) {
    auto& p = GameObject::Create("a").AddComponent<Probe>();
    Frames(1);
    Take();
    p.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Take(), (Steps{"p:OnDisable"}));
    p.SetEnabled(true);
    Frames(1);
    // Start is absent: it ran before the component was disabled and is not repeated.
    EXPECT_EQ(Take(), (Steps{"p:OnEnable", "p:Update", "p:LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentStillAwakesButNeverStarts) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    // The enabled flag holds back OnEnable and Start but not Awake, which depends on the object
    // being active.
    p.SetEnabled(false);
    go.SetActive(true);
    Frames(2);
    EXPECT_EQ(Take(), (Steps{"p:Awake"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadAbsent) {
    auto& go = GameObject::Create("a");
    auto& child = GameObject::Create("child", go.transform());
    auto& p = go.AddComponent<Probe>();
    child.AddComponent<Probe>().id = "c";
    Frames(1);
    Take();
    // Refs are taken before the destruction, as the plain references above may not be used after
    // it.
    Ref<GameObject> ref(go);
    Ref<Probe> childProbe(child.GetComponent<Probe>());
    // Asked for from inside the object's own Update, which is why the removal has to wait.
    p.onUpdate = [&](Probe& self) { Destroy(self.gameObject()); };
    Frames(1);
    // The object finishes its frame, then goes: disable steps first, then destroy steps.
    EXPECT_EQ(Take(), (Steps{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable", "c:OnDisable",
                             "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe);
    // The child went with its parent and was not left behind as a new root.
    EXPECT_EQ(runtime->world().GetActiveScene().rootCount(), 0);
}

// Children die with the parent they have when the destruction is applied, not the one they had
// when it was asked for: one moved away in the meantime lives on.
TEST_F(Lifecycle, AChildMovedOutOfADestroyedParentBeforeTheFrameEndsSurvives) {
    auto& old = GameObject::Create("old");
    auto& fresh = GameObject::Create("fresh");
    auto& moved = GameObject::Create("moved", old.transform());
    auto& stayed = GameObject::Create("stayed", old.transform());
    Ref<GameObject> movedRef(moved), stayedRef(stayed), oldRef(old);
    // Only queues the request; the move on the next line still changes who is affected.
    Destroy(old);
    moved.transform().SetParent(&fresh.transform(), false);
    Frames(1);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(stayedRef);
    // An assert, because the handle is dereferenced below.
    ASSERT_TRUE(movedRef);
    EXPECT_EQ(movedRef->transform().parent(), &fresh.transform());
    EXPECT_TRUE(movedRef->activeInHierarchy());
}

TEST_F(Lifecycle, DestroyImmediateAndDelayedDestroy) {
    auto& a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    DestroyImmediate(a);
    EXPECT_FALSE(ra);

    auto& b = GameObject::Create("b");
    Ref<GameObject> rb(b);
    Destroy(b, 0.5f);
    // 0.45 s lies short of the 0.5 s delay, and 0.1 s more brings it to 0.55 s, past it. Neither
    // check sits on the exact moment, where the size of a step could tip it.
    runtime->RunFor(0.45f);
    EXPECT_TRUE(rb);
    runtime->RunFor(0.1f);
    EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    auto& go = GameObject::Create("a");
    auto& p = go.AddComponent<Probe>();
    Ref<Probe> ref(p);
    Destroy(p);
    EXPECT_TRUE(ref);  // until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    // The object can still be found by name; only its component went.
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, RefHeldInAStaticOutlivesTheRuntime) {
    // Static, so its own destructor runs at program exit, long after the runtime. Both that and
    // the check below must work without the world it pointed into.
    static Ref<GameObject> kept;
    kept = Ref<GameObject>(GameObject::Create("kept"));
    EXPECT_TRUE(kept);
    runtime.reset();
    EXPECT_FALSE(kept);
}

TEST_F(Lifecycle, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    auto& bad = GameObject::Create("bad").AddComponent<Probe>();
    bad.id = "bad";
    bad.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    auto& good = GameObject::Create("good").AddComponent<Probe>();
    good.id = "good";
    // `bad` throws in each of the two frames and is still updated in the second, hence two logged
    // exceptions. `good` comes after it and misses neither frame.
    Frames(2);
    EXPECT_EQ(good.updates, 2);
    EXPECT_EQ(CountLogs(LogType::Exception), 2);
}

TEST_F(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
    std::string seenInAwake;
    struct Field : Component {
        std::string value = "default";
        std::string* seen = nullptr;
        void Awake() override {
            if (seen) *seen = value;
        }
    };
    // Waking waits until this function has returned. If Awake ran inside AddComponent, as on a
    // live object, `seen` would still be null and the test string would stay empty.
    Template t{"thing", [&](GameObject& root) {
                   auto& f = root.AddComponent<Field>();
                   f.value = "editor";
                   f.seen = &seenInAwake;
                   root.transform().SetLocalPosition(Vector3(1, 2, 3));
               }};
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    GameObject& made = Instantiate(t, &parent.transform());
    EXPECT_EQ(seenInAwake, "editor");
    EXPECT_EQ(made.transform().parent(), &parent.transform());
    EXPECT_TRUE(made.transform().localPosition() == Vector3(1, 2, 3));  // template placement kept
    // The local (1, 2, 3) is counted from the parent at (10, 0, 0), which gives (11, 2, 3).
    EXPECT_TRUE(made.transform().position() == Vector3(11, 2, 3));
}

TEST_F(Lifecycle, CopyOfAHierarchyRemapsInternalReferences) {
    struct Link : Component {
        Ref<Transform> target;
        // Called on copies with a map from the originals to their counterparts. A reference that
        // is not passed to Remap would go on pointing into the original hierarchy.
        void RemapReferences(const ReferenceMap& map) override { map.Remap(target); }
    };
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", root.transform());
    auto& outside = GameObject::Create("outside");
    auto& inner = root.AddComponent<Link>();
    // Points inside the copied hierarchy, so the copy's link must lead to the copied child.
    inner.target = Ref<Transform>(child.transform());
    auto& outer = child.AddComponent<Link>();
    // Points outside it, so there is no counterpart and the copy keeps the same target.
    outer.target = Ref<Transform>(outside.transform());

    GameObject& copy = Instantiate(root);
    Transform* copiedChild = copy.transform().Find("child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copy.GetComponent<Link>()->target.Get(), copiedChild);
    EXPECT_EQ(copiedChild->gameObject().GetComponent<Link>()->target.Get(), &outside.transform());
    EXPECT_NE(copy.GetInstanceID(), root.GetInstanceID());
}

TEST_F(Lifecycle, QuitRunsQuitStepsOnce) {
    GameObject::Create("a").AddComponent<Probe>();
    int quitting = 0;
    Application::quitting().Add([&] { ++quitting; });
    // Drops the waking steps, leaving the quit steps alone in the trace.
    Take();
    runtime->Quit();
    // The second call must do nothing: neither the step nor the event may come twice.
    runtime->Quit();
    EXPECT_EQ(Take(), (Steps{"p:Quit"}));
    EXPECT_EQ(quitting, 1);
}
