#pragma once
// Owns every game object of a runtime, drives the component lifecycle, the per-frame stepping
// lists, deferred destruction and scene loads. One World exists per Runtime; game code reaches
// it through the free functions below and GameObject/SceneManager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load; activation is held while allowSceneActivation is false
// and progress then stops at 0.9.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Objects
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Swaps a freshly made object's plain Transform for a subclass (the UI's rect transform),
    // keeping its parent, children and local values; copies of the object get the same kind.
    // Only before the object has woken: throws std::logic_error after that.
    template <class T>
    T& ReplaceTransform(GameObject& object) {
        static_assert(std::is_base_of_v<Transform, T>, "a transform subclass");
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        InstallTransform(object, std::move(owned), [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        });
        return ref;
    }
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(Object& object, float delay = 0.0f);
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(GameObject& object);
    std::size_t ObjectCount() const { return objects_.size(); }
    // Objects created between Begin and End wake together at End, after their fields are set.
    void BeginConstruction();
    void EndConstruction();

    // Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(registry_.size()); }
    // Applied at the end of the current frame; an unknown name logs an error.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once; the runtime uses it for the first scene and at the end of a frame.
    bool LoadSceneNow(const std::string& name);
    Scene& GetActiveScene() { return *active_; }
    // True while a scene load takes the old scene down (its disable and destroy steps).
    bool isTearingDown() const { return tearingDown_; }
    Scene& PersistentScene() { return *persistent_; }
    Event<const Scene&> sceneUnloaded;
    Event<const Scene&, LoadSceneMode> sceneLoaded;
    Event<const Scene&, const Scene&> activeSceneChanged;

    // Frame steps, called by the runtime in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDeferredDestruction();
    bool RunSceneLoads();  // true when a scene was loaded
    void RunApplicationQuit();
    void RunApplicationPause(bool paused);

    RoutineScheduler& routines() { return routines_; }

    // Lifecycle transitions, used by GameObject and Component.
    void OnAttached(Component& component);
    void OnSetActive(GameObject& object, bool active);
    void OnSetEnabled(Component& component, bool enabled);
    void OnReparented(GameObject& object);

private:
    void InstallTransform(GameObject& object, std::unique_ptr<Transform> transform, Component::Cloner cloner);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void Wake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void AddToActive(Component& c);
    void RemoveFromActive(Component& c);
    void DestroyObjectNow(GameObject& object);
    void TearDown(Scene& old);
    template <class F>
    void CallbackOf(const Component& c, F&& call);
    void DestroyComponentNow(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void DetachFromHierarchy(GameObject& object);
    GameObject& Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation);
    GameObject& CloneTree(const GameObject& original, Transform* parent, ReferenceMap& map,
                          std::vector<Component*>& clones);
    template <class F>
    void Step(F&& call);
    void StepAll(void (Component::*step)());

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> stepped_;  // enabled and started: stepped each frame
    bool activeHasHoles_ = false;
    int stepping_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;
    RoutineScheduler routines_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> registry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> requestedLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    int nextSceneHandle_ = 0;
    // While the old scene is torn down, objects made there are kept from waking and destroyed
    // with it; the first one's maker is named in one warning.
    bool tearingDown_ = false;
    std::vector<Ref<GameObject>> stillborn_;
    std::string firstStillbornMaker_;
    // The component whose disable or destroy step is running, to name who made what.
    const Component* inCallback_ = nullptr;
};

// Free functions in the spirit of the editor's object API.
inline GameObject& Instantiate(const Template& t, Transform* parent = nullptr) { return World::Current().Instantiate(t, parent); }
inline GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(t, position, rotation, parent);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) { return World::Current().Instantiate(original, parent); }
inline void Destroy(Object& object, float delay = 0.0f) { World::Current().Destroy(object, delay); }
inline void DestroyImmediate(Object& object) { World::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

// Scene changes by name.
class SceneManager {
public:
    static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return World::Current().LoadSceneAsync(name); }
    static Scene& GetActiveScene() { return World::Current().GetActiveScene(); }
    static Event<const Scene&>& sceneUnloaded() { return World::Current().sceneUnloaded; }
    static Event<const Scene&, LoadSceneMode>& sceneLoaded() { return World::Current().sceneLoaded; }
    static Event<const Scene&, const Scene&>& activeSceneChanged() { return World::Current().activeSceneChanged; }
};

}  // namespace engine
