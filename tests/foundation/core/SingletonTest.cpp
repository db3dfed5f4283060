// Scene singletons: made on demand with one warning, duplicates lose their component, and a
// destroyed instance counts as none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/core/MonoFixedUpdateable.h"
#include "foundation/core/MonoUpdateable.h"
#include "foundation/core/Routiner.h"
#include "foundation/core/SceneObjectPool.h"
#include "foundation/core/Singleton.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::GameObject;
using engine::LogType;

namespace {

// A minimal singleton for the tests. ClassName is the name expected on the made object and in the
// log messages, and editorValue tells a scene's instance from one made on demand.
class Registry : public Quenth::Singleton<Registry> {
public:
    static constexpr const char* ClassName = "Registry";
    int editorValue = 0;
};

// Reads the registry from its own creation step, before the scene's registry has woken.
class EarlyReader : public engine::Component {
public:
    void Awake() override { seen = &Registry::Instance(); }
    Registry* seen = nullptr;
};

class SingletonTest : public atoll_test::RuntimeFixture {
protected:
    // Counts messages that match in both type and full text. The comparison yields a bool, which
    // adds 1 for a match and 0 otherwise.
    int Count(LogType type, const std::string& text) const {
        int n = 0;
        for (const auto& [t, m] : logs) n += t == type && m == text;
        return n;
    }
    // The builder runs during LoadSceneNow, so objects made in it have already been through Awake
    // when this returns.
    void Load(const std::string& name, engine::SceneBuilder builder) {
        runtime->world().RegisterScene(name, std::move(builder));
        ASSERT_TRUE(runtime->world().LoadSceneNow(name));
    }
};

// Puts different singleton classes behind one signature so that one loop can test them. The
// lambdas spell out a reference as return type, because the test compares addresses.
struct MissCase {
    const char* objectName;
    std::function<engine::Component&()> instance;
    std::function<bool()> exists;
};

}  // namespace

TEST_F(SingletonTest, InstanceMissMakesAnEmptyOneNamedAfterTheClassWithOneWarning) {
    const MissCase cases[] = {
        {"Registry", [] () -> engine::Component& { return Registry::Instance(); }, [] { return Registry::InstanceExists(); }},
        {"MonoUpdater", [] () -> engine::Component& { return Quenth::MonoUpdater::Instance(); }, [] { return Quenth::MonoUpdater::InstanceExists(); }},
        {"MonoFixedUpdater", [] () -> engine::Component& { return Quenth::MonoFixedUpdater::Instance(); }, [] { return Quenth::MonoFixedUpdater::InstanceExists(); }},
        {"Routiner", [] () -> engine::Component& { return Quenth::Routiner::Instance(); }, [] { return Quenth::Routiner::InstanceExists(); }},
        {"SceneObjectPool", [] () -> engine::Component& { return Quenth::SceneObjectPool::Instance(); }, [] { return Quenth::SceneObjectPool::InstanceExists(); }},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.objectName);
        const std::string warning = std::string("[Singleton] New instance of ") + c.objectName + " was created.";
        // Must come before the first Instance() call, which creates the object. The check below it
        // confirms that asking left nothing in the scene.
        EXPECT_FALSE(c.exists());  // asking never creates
        EXPECT_EQ(GameObject::Find(c.objectName), nullptr);
        engine::Component& first = c.instance();
        EXPECT_TRUE(c.exists());
        EXPECT_EQ(first.gameObject().name(), c.objectName);
        EXPECT_EQ(&first.gameObject(), GameObject::Find(c.objectName));
        // Lets frames pass to show that the made instance persists and that later calls find it
        // without a second warning.
        Frames(2);
        EXPECT_EQ(&c.instance(), &first);
        EXPECT_EQ(Count(LogType::Warning, warning), 1);
    }
    EXPECT_EQ(Registry::Instance().editorValue, 0);  // built-in defaults only
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(SingletonTest, SecondInstanceLosesOnlyItsComponent) {
    Load("Two", [](engine::Scene&) {
        // The component wakes inside AddComponent, so the first object registers before the second
        // exists. Creation order decides which one stays.
        GameObject::Create("first").AddComponent<Registry>().editorValue = 1;
        GameObject::Create("second").AddComponent<Registry>().editorValue = 2;
    });
    EXPECT_EQ(Count(LogType::Error, "Singleton of type Registry already exists! New instance is destroyed."), 1);
    // The removal of the duplicate may wait for the end of the frame, so the component is looked
    // up only after one has run.
    Frames(1);
    EXPECT_EQ(Registry::Instance().editorValue, 1);
    GameObject* second = GameObject::Find("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Registry>(), nullptr);
    // The scene brought its own registry, so none was made on demand and no warning is due.
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
}

TEST_F(SingletonTest, ReadingBeforeTheScenesOwnWokeKeepsTheEmptyOne) {
    Load("Hazard", [](engine::Scene&) {
        // The reader wakes first and asks for a registry that does not exist yet, so an empty one
        // is made. The scene's own registry then arrives as the duplicate and its value 7 is lost.
        GameObject::Create("reader").AddComponent<EarlyReader>();
        GameObject::Create("registry").AddComponent<Registry>().editorValue = 7;
    });
    Frames(1);
    EXPECT_EQ(Registry::Instance().editorValue, 0);
    // The names differ only in case: "Registry" was made on demand, while "registry" is the
    // scene's object, which stays without its component.
    EXPECT_EQ(Registry::Instance().gameObject().name(), "Registry");
    EXPECT_EQ(GameObject::Find("registry")->GetComponent<Registry>(), nullptr);
    // The pointer taken in Awake still matches, because the early instance was kept and not
    // replaced by the scene's own.
    EXPECT_EQ(GameObject::Find("reader")->GetComponent<EarlyReader>()->seen, &Registry::Instance());
    EXPECT_EQ(Count(LogType::Error, "Singleton of type Registry already exists! New instance is destroyed."), 1);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsNoneAndIsMadeAgain) {
    Registry& first = Registry::Instance();
    engine::Destroy(first.gameObject());
    EXPECT_TRUE(Registry::InstanceExists());  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(Registry::InstanceExists());
    // The reference first now dangles and must not be used. Addresses are not compared either,
    // since the new object could occupy the same memory.
    Registry& second = Registry::Instance();
    EXPECT_TRUE(Registry::InstanceExists());
    // One warning for each creation, so being made again is reported like the first time.
    EXPECT_EQ(Count(LogType::Warning, "[Singleton] New instance of Registry was created."), 2);
    EXPECT_EQ(&Registry::Instance(), &second);
}

TEST_F(SingletonTest, SceneSingletonsEndWithTheirSceneButTheRoutinerStays) {
    Registry::Instance();
    Quenth::Routiner& routiner = Quenth::Routiner::Instance();
    Load("Next", [](engine::Scene&) {});
    EXPECT_FALSE(Registry::InstanceExists());
    ASSERT_TRUE(Quenth::Routiner::InstanceExists());
    // The same address shows that the routiner was carried over the load, and not ended and made
    // again.
    EXPECT_EQ(&Quenth::Routiner::Instance(), &routiner);
}

TEST_F(SingletonTest, DuplicateRoutinerStillKeepsItsObjectAcrossLoads) {
    Quenth::Routiner::Instance();
    // The first routiner is still alive, so the placed one is a duplicate when it wakes and loses
    // its component.
    Load("WithRoutiner", [](engine::Scene&) { GameObject::Create("placed").AddComponent<Quenth::Routiner>(); });
    Frames(1);
    Load("After", [](engine::Scene&) {});
    // The object outlives the next load although its routiner was removed, so being a duplicate
    // does not stop it from being marked to persist.
    GameObject* placed = GameObject::Find("placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<Quenth::Routiner>(), nullptr);
}
