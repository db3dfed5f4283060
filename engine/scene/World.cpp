/*
 * Owns the game objects, drives the component lifecycle and swaps scenes. Objects built inside a
 * construction span sleep until it closes; Activate then wakes them from the top down with Awake
 * and OnEnable, and RunStarts later calls Start and puts them on the list the update steps walk.
 * Destroy queues its work for RunDeferredDestruction, while DestroyImmediate runs the callbacks
 * and frees the storage at once. Component callbacks may create, destroy or move objects, so loops
 * around them use indices, copies or Ref handles.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() {
    active_ = std::make_unique<Scene>();
    active_->name_ = "Untitled";
    active_->handle_ = ++nextSceneHandle_;
    // Roots moved here outlive a scene change, because TearDown empties the root list of the
    // active scene only.
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->handle_ = ++nextSceneHandle_;
    g_current = this;
}

World::~World() {
    // Tear down without lifecycle calls into a half-dead world: mark everything dead first.
    routines_.Clear();
    for (auto& [ptr, obj] : objects_) {
        for (auto& c : obj->components_) c->destroyed_ = true;
    }
    objects_.clear();
    // A world created after this one has already taken over g_current and must keep it.
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("No engine world exists: create a Runtime first");
    return *g_current;
}
bool World::HasCurrent() { return g_current != nullptr; }

// Runs one callback and logs whatever it throws, so that one failing component does not stop the
// pass for those after it.
template <class F>
void World::Step(F&& call) {
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// Also records whose callback is running, which CreateGameObject uses to name the maker of an
// object during teardown. The outer value is put back because a destroy step can destroy something
// else and nest these calls. Step lets no exception through, so the restore is reached.
template <class F>
void World::CallbackOf(const Component& c, F&& call) {
    const Component* outer = inCallback_;
    inCallback_ = &c;
    Step(std::forward<F>(call));
    inCallback_ = outer;
}

// ---- Objects -------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& go = *owned;
    objects_.emplace(&go, std::move(owned));
    auto transform = std::make_unique<Transform>();
    transform->owner_ = &go;
    go.transform_ = transform.get();
    go.components_.push_back(std::move(transform));
    // The flag keeps components attached during the build asleep, and the list tells
    // EndConstruction what to wake. It holds Ref handles because an object may be destroyed before
    // the span ends.
    if (constructionDepth_ > 0) {
        go.constructing_ = true;
        constructed_.push_back(Ref<GameObject>(go));
    }
    if (tearingDown_) {
        go.stillborn_ = true;
        stillborn_.emplace_back(go);
        // Only the first object's maker is recorded, since the warning in TearDown names just that
        // one.
        if (stillborn_.size() == 1) {
            firstStillbornMaker_ = inCallback_ ? TypeName(typeid(*inCallback_)) + " on '" + inCallback_->gameObject().name_ + "'"
                                               : std::string("code outside a component step");
            firstStillbornMaker_ = "'" + go.name_ + "' made by " + firstStillbornMaker_;
        }
    }
    if (parent) {
        // Linked directly instead of through SetParent: a new transform has no old links to undo
        // and no placement to preserve. Outside a construction span an object under an active
        // parent counts as active at once, so components attached later wake as they arrive.
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.activeInHierarchy_ = !go.constructing_ && !go.stillborn_ && parent->gameObject().activeInHierarchy_;
    } else {
        go.scene_ = active_.get();
        active_->roots_.push_back(&go);
        go.activeInHierarchy_ = !go.constructing_ && !go.stillborn_;
    }
    return go;
}

// Replaces the transform an object was created with by another instance, possibly of a subclass,
// and carries over local values, parent and children. The children and the parent's list hold raw
// pointers to the old transform, so both are redirected before it is freed. The parent's entry is
// replaced in place, which keeps the sibling order.
void World::InstallTransform(GameObject& go, std::unique_ptr<Transform> transform, Component::Cloner cloner) {
    Transform* old = go.transform_;
    if (old->awoken_ || old->live_ || old->startQueued_)
        throw std::logic_error("The transform of '" + go.name_ + "' can only be replaced before the object wakes");
    transform->owner_ = &go;
    transform->cloner_ = cloner;
    transform->localPosition_ = old->localPosition_;
    transform->localRotation_ = old->localRotation_;
    transform->localScale_ = old->localScale_;
    transform->parent_ = old->parent_;
    transform->children_ = old->children_;
    for (Transform* child : transform->children_) child->parent_ = transform.get();
    if (old->parent_) std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, transform.get());
    // Set before the loop below, because moving the unique_ptr into the component list leaves the
    // local one empty.
    go.transform_ = transform.get();
    for (auto& c : go.components_)
        if (c.get() == old) c = std::move(transform);  // frees the old transform
    go.transform_->MarkDirty();
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    // Spans nest and only the outermost one wakes anything: a depth of 2 drops to 1 and returns, a
    // depth of 1 drops to 0 and goes on. A call without an open span does nothing.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // Swapped out first, so that spans opened by the wake steps below collect into a fresh list.
    built.swap(constructed_);
    // All flags are cleared before the first wake, because Activate skips an object that is still
    // constructing and would pass over the children of the first root.
    for (auto& ref : built)
        if (GameObject* go = ref.Get()) go->constructing_ = false;
    // Wake each built hierarchy from its top-most built object, in creation order.
    for (auto& ref : built) {
        GameObject* go = ref.Get();
        // A child woken through its parent is already active when its own turn comes. One below an
        // inactive parent stays asleep until that parent is activated.
        if (!go || go->activeInHierarchy_) continue;
        Transform* p = go->transform_->parent_;
        bool parentActive = !p || p->gameObject().activeInHierarchy_;
        if (go->activeSelf_ && parentActive) Activate(*go);
    }
}

// Position and rotation come as a pair, both null or both set, because rotation is dereferenced
// whenever position is given. The root is filled without a parent and then attached with its local
// values kept, so the template's own offsets become relative to the parent.
GameObject& World::Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = &CreateGameObject(t.name);
        if (t.build) t.build(*root);
        if (parent) root->transform_->SetParent(parent, false);
        // Placed before it wakes, so Awake already sees where it stands.
        if (position) root->transform_->SetPositionAndRotation(*position, *rotation);
    } catch (...) {
        // The span must close on failure too; otherwise the depth would stay above zero and
        // objects made later would not wake.
        EndConstruction();
        throw;
    }
    EndConstruction();
    return *root;
}

GameObject& World::Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr, nullptr); }

GameObject& World::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(t, parent, &position, &rotation);
}

// Copies parents before children and records each original with its copy in the map. References
// are left alone here, since a component may point at an object further down that has no copy yet.
GameObject& World::CloneTree(const GameObject& original, Transform* parent, ReferenceMap& map,
                             std::vector<Component*>& clones) {
    GameObject& copy = CreateGameObject(original.name_, parent);
    // A transform with a cloner is cloned by it and swapped in before the values below are
    // written, so they land on the final instance.
    if (original.transform_->cloner_) {
        std::unique_ptr<Component> t = original.transform_->cloner_(*original.transform_);
        InstallTransform(copy, std::unique_ptr<Transform>(static_cast<Transform*>(t.release())), original.transform_->cloner_);
    }
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    map.Add(&original, &copy);
    Transform& t = *copy.transform_;
    t.localPosition_ = original.transform_->localPosition_;
    t.localRotation_ = original.transform_->localRotation_;
    t.localScale_ = original.transform_->localScale_;
    t.MarkDirty();
    map.Add(original.transform_, copy.transform_);
    for (const auto& c : original.components_) {
        if (c.get() == original.transform_ || c->destroyed_) continue;
        if (!c->cloner_) {
            Debug::LogWarning("Component on '{0}' cannot be copied and was left out", original.name_);
            continue;
        }
        std::unique_ptr<Component> clone = c->cloner_(*c);
        // Passed on so that the copy can itself be copied later.
        clone->cloner_ = c->cloner_;
        clone->enabledSelf_ = c->enabledSelf_;
        Component* raw = clone.get();
        map.Add(c.get(), raw);
        clones.push_back(raw);
        copy.Attach(std::move(clone));
    }
    for (Transform* child : original.transform_->children_) CloneTree(child->gameObject(), copy.transform_, map, clones);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    BeginConstruction();
    ReferenceMap map;
    std::vector<Component*> clones;
    GameObject& copy = CloneTree(original, parent, map, clones);
    // Runs once the whole tree exists, so every mapping is available, and before EndConstruction,
    // so Awake already sees the remapped references.
    for (Component* c : clones) Step([&] { c->RemapReferences(map); });
    EndConstruction();
    return copy;
}

void World::Destroy(Object& object, float delay) {
    if (auto* c = dynamic_cast<Transform*>(&object)) {
        Debug::LogError("Destroying the transform of '{0}' is not allowed; destroy the object instead", c->name());
        return;
    }
    // Without a delay the object counts as condemned from now on, although it lives until
    // RunDeferredDestruction. With a delay it stays unmarked while it waits.
    if (delay <= 0.0f) object.destroyRequested_ = true;
    // At time 5 a delay of 2 is due at 7; a negative delay counts as 0.
    pendingDestroy_.push_back(PendingDestroy{Ref<Object>(object), Time::Mutable().time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the transform of '{0}' is not allowed; destroy the object instead", c->name());
            return;
        }
        DestroyComponentNow(*c);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Scene membership belongs to roots, so a request for a child moves the whole hierarchy it
    // sits in.
    GameObject* root = &object.transform_->root().gameObject();
    if (root != &object) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '{0}' is kept with its root", object.name_);
    }
    if (root->scene_ == persistent_.get()) return;
    if (root->scene_) {
        auto& roots = root->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    root->scene_ = persistent_.get();
    persistent_->roots_.push_back(root);
}

// Lists parents ahead of their children; DestroyObjectNow relies on this when it frees the list
// backwards.
void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_->children_) CollectSubtree(child->gameObject(), out);
}

void World::DetachFromHierarchy(GameObject& object) {
    Transform& t = *object.transform_;
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
    } else if (object.scene_) {
        auto& roots = object.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    object.scene_ = nullptr;
}

void World::DestroyObjectNow(GameObject& object) {
    // A destroy step that destroys its own object again finds it already going.
    if (objects_.find(&object) == objects_.end() || object.destroying_) return;
    object.destroying_ = true;
    object.destroyRequested_ = true;
    // OnDisable runs through the active subtree before the first OnDestroy, while parents and
    // children are still linked. The subtree is gathered afterwards because those steps may change
    // it.
    if (object.activeInHierarchy_) Deactivate(object);
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marking the whole subtree makes a nested DestroyObjectNow on a member return early. Without
    // that, a destroy step could free an object this list still points to.
    for (GameObject* go : subtree) go->destroying_ = go->destroyRequested_ = true;
    for (GameObject* go : subtree) {
        // Goes by index because OnDestroy may attach components and make the vector reallocate.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            routines_.StopAllFor(c);
            RemoveFromActive(c);
            // A component that never had its Awake gets no OnDestroy either.
            if (c.awoken_) CallbackOf(c, [&] { c.OnDestroy(); });
        }
    }
    // Whatever the destroy steps attached below the object goes with it.
    subtree.clear();
    CollectSubtree(object, subtree);
    DetachFromHierarchy(object);
    for (GameObject* go : subtree) {
        // Runs no callbacks. It catches components attached during the destroy steps and clears
        // their places in stepped_, which holds raw pointers and must not outlast them.
        for (auto& c : go->components_) {
            c->destroyed_ = true;
            routines_.StopAllFor(*c);
            RemoveFromActive(*c);
            c->MarkDead();
        }
        go->MarkDead();
    }
    // Free children before their parents so no freed transform is still linked.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase(*it);
}

// Calls OnDisable, then OnDestroy, each only if its counterpart ran before. The component is freed
// by the erase at the end, so the caller must not use c afterwards.
void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) Disable(c);
    c.destroyed_ = true;
    routines_.StopAllFor(c);
    RemoveFromActive(c);
    if (c.awoken_) CallbackOf(c, [&] { c.OnDestroy(); });
    c.MarkDead();
    GameObject& owner = *c.owner_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// ---- Lifecycle -----------------------------------------------------------------------------

void World::OnAttached(Component& c) {
    // In a sleeping object nothing happens yet; Activate wakes the component later. The state is
    // checked again after Wake because Awake may have deactivated the object.
    if (c.owner_->activeInHierarchy_) {
        Wake(c);
        if (c.enabledSelf_ && c.owner_->activeInHierarchy_ && !c.destroyed_) Enable(c);
    }
}

void World::Wake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so that an Awake which leads back here does not run twice.
    c.awoken_ = true;
    Step([&] { c.Awake(); });
}

void World::Enable(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    Step([&] { c.OnEnable(); });
    if (!c.live_) return;  // disabled itself in OnEnable
    if (!c.started_) {
        // A component switched off and on again before its Start is queued only once.
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(Ref<Component>(c));
        }
    } else {
        AddToActive(c);
    }
}

void World::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Leaves the stepped list before OnDisable runs, so an update pass in progress skips it even
    // if the callback throws.
    RemoveFromActive(c);
    CallbackOf(c, [&] { c.OnDisable(); });
}

void World::AddToActive(Component& c) {
    if (c.activeIndex_ >= 0) return;
    c.activeIndex_ = static_cast<int>(stepped_.size());
    stepped_.push_back(&c);
}

void World::RemoveFromActive(Component& c) {
    if (c.activeIndex_ < 0) return;
    // Leaves a hole instead of shifting, because StepAll may be walking the list by index.
    // Removing b from [a, b, c] gives [a, null, c], and c keeps index 2 until StepAll closes the
    // gap.
    stepped_[static_cast<std::size_t>(c.activeIndex_)] = nullptr;
    c.activeIndex_ = -1;
    activeHasHoles_ = true;
}

void World::Activate(GameObject& object) {
    if (object.constructing_ || object.destroying_ || object.stillborn_) return;
    // Set before the components wake, since OnAttached checks it for components added by those
    // steps.
    object.activeInHierarchy_ = true;
    Ref<GameObject> self(object);
    // Components added during these steps are woken by OnAttached; iterate by index.
    for (std::size_t i = 0; i < object.components_.size() && self && object.activeInHierarchy_; ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        Wake(c);
        if (self && object.activeInHierarchy_ && c.enabledSelf_) Enable(c);
    }
    if (!self || !object.activeInHierarchy_) return;
    // Copied because waking a child may reparent its siblings.
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        if (go.activeSelf_ && !go.activeInHierarchy_ && object.activeInHierarchy_) Activate(go);
    }
}

void World::Deactivate(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    std::vector<Transform*> children = object.transform_->children_;
    // Cleared first, so a nested Deactivate returns at once and components attached by a disable
    // step do not wake.
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Routines are stopped here for components that are not live as well; Disable by itself
        // does not stop them.
        routines_.StopAllFor(c);
        if (c.live_) Disable(c);
    }
    for (Transform* child : children) Deactivate(child->gameObject());
}

void World::OnSetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    // EndConstruction reads activeSelf_ when the span closes, so recording the wish is enough.
    if (object.constructing_) return;
    Transform* p = object.transform_->parent_;
    // Below an inactive parent only the flag changes; Activate on that parent picks it up later.
    bool parentActive = !p || p->gameObject().activeInHierarchy_;
    if (active && parentActive) Activate(object);
    if (!active) Deactivate(object);
}

void World::OnSetEnabled(Component& c, bool enabled) {
    if (c.enabledSelf_ == enabled) return;
    c.enabledSelf_ = enabled;
    if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
    if (enabled) {
        Wake(c);
        Enable(c);
    } else {
        Disable(c);
    }
}

void World::OnReparented(GameObject& object) {
    if (object.constructing_) return;
    Transform* p = object.transform_->parent_;
    // Only a difference in activity triggers callbacks: a move between two active parents runs
    // neither OnDisable nor OnEnable.
    bool shouldBeActive = object.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (shouldBeActive && !object.activeInHierarchy_) Activate(object);
    if (!shouldBeActive && object.activeInHierarchy_) Deactivate(object);
}

// ---- Frame steps ---------------------------------------------------------------------------

void World::RunStarts() {
    // Components that become live during this pass start in it too.
    while (!pendingStart_.empty()) {
        // Start may enable further components and so append to pendingStart_; swapping keeps this
        // loop on a vector that does not change.
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the component is skipped below. One that was disabled before its
            // Start can then be queued again by the next Enable.
            c->startQueued_ = false;
            if (!c->live_ || c->started_ || c->destroyed_) continue;
            c->started_ = true;
            Step([&] { c->Start(); });
            // Start may have destroyed or disabled the component, so both are checked before it
            // joins the update list.
            if (ref && c->live_) AddToActive(*c);
        }
    }
}

void World::StepAll(void (Component::*step)()) {
    ++stepping_;
    // Components started during the pass join from the next one.
    std::size_t count = stepped_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = stepped_[i]) Step([&] { (c->*step)(); });
    --stepping_;
    // Only the outermost pass closes the holes, because shifting entries inside a nested one would
    // make the outer loop skip or repeat components. Order is kept: [a, null, c] becomes [a, c],
    // and the index of c changes from 2 to 1.
    if (stepping_ == 0 && activeHasHoles_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < stepped_.size(); ++r) {
            if (Component* c = stepped_[r]) {
                c->activeIndex_ = static_cast<int>(w);
                stepped_[w++] = c;
            }
        }
        stepped_.resize(w);
        activeHasHoles_ = false;
    }
}

void World::RunFixedUpdate() { StepAll(&Component::FixedUpdate); }
void World::RunUpdate() { StepAll(&Component::Update); }
void World::RunLateUpdate() { StepAll(&Component::LateUpdate); }

void World::RunDeferredDestruction() {
    if (pendingDestroy_.empty()) return;
    double now = Time::Mutable().time;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.at <= now ? due : later).push_back(std::move(p));
    // Put back before anything is destroyed, because OnDestroy may call Destroy and append here.
    // Such requests wait for the next call, even when they have no delay.
    pendingDestroy_ = std::move(later);
    for (auto& p : due)
        if (Object* o = p.object.Get()) DestroyImmediate(*o);
}

void World::RunApplicationQuit() {
    // Collected first because the callbacks may add or remove objects, which would upset the walk
    // over objects_. Disabled components are included as long as they had their Awake.
    std::vector<Ref<Component>> all;
    for (auto& [ptr, obj] : objects_)
        for (auto& c : obj->components_)
            if (c->awoken_ && !c->destroyed_) all.emplace_back(*c);
    for (auto& ref : all)
        if (Component* c = ref.Get()) Step([&] { c->OnApplicationQuit(); });
}

void World::RunApplicationPause(bool paused) {
    std::vector<Ref<Component>> all;
    for (auto& [ptr, obj] : objects_)
        for (auto& c : obj->components_)
            if (c->live_) all.emplace_back(*c);
    for (auto& ref : all)
        if (Component* c = ref.Get()) Step([&] { c->OnApplicationPause(paused); });
}

// ---- Scenes --------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a known name replaces its builder in place, so the scene keeps its build index,
    // which is its position in this list.
    for (auto& e : registry_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    registry_.push_back(SceneEntry{std::move(name), std::move(builder)});
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(registry_.begin(), registry_.end(), [&](const SceneEntry& e) { return e.name == name; });
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        return;
    }
    // Only noted here and carried out by RunSceneLoads, so the calling component is not destroyed
    // in the middle of its own step. A later request replaces an earlier one.
    requestedLoad_ = name;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!HasScene(name)) {
        Debug::LogError("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        op->done_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

bool World::RunSceneLoads() {
    // Background loads advance a fixed step a frame, so progress is the same on every run.
    std::optional<std::string> toLoad;
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        AsyncOperation& op = **it;
        // Starting from 0, progress reads 0.3, 0.6 and 0.9 after three calls, and the fourth
        // activates the scene if allowed. Otherwise it waits at 0.9.
        if (op.progress_ < 0.9f) {
            op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
            ++it;
        } else if (op.allowSceneActivation) {
            toLoad = op.scene_;
            op.progress_ = 1.0f;
            op.done_ = true;
            it = asyncLoads_.erase(it);
            // One activation per call; the operations behind it continue on the next one.
            break;
        } else {
            ++it;
        }
    }
    // A direct request takes precedence over a background load that became ready in the same call.
    if (requestedLoad_) {
        toLoad = *requestedLoad_;
        requestedLoad_.reset();
    }
    if (!toLoad) return false;
    return LoadSceneNow(*toLoad);
}

// The old scene's disable and destroy steps create nothing: what they make (roots, children of
// persistent objects, template copies) never wakes, so no chain of spawns can go on, and it is
// destroyed before the next scene is built.
void World::TearDown(Scene& old) {
    // While this is set, CreateGameObject marks new objects as stillborn. The loop below fetches
    // the front root anew each time, because destroy steps may change the list and
    // DestroyObjectNow takes its object off it.
    tearingDown_ = true;
    stillborn_.clear();
    firstStillbornMaker_.clear();
    while (!old.roots_.empty()) DestroyObjectNow(*old.roots_.front());
    std::vector<Ref<GameObject>> made;
    made.swap(stillborn_);
    for (auto& ref : made)
        if (GameObject* go = ref.Get()) DestroyObjectNow(*go);  // none woke, so none runs a step
    tearingDown_ = false;
    if (!made.empty())
        Debug::LogWarning("[Scene] {0} object(s) made while scene '{1}' was unloading never woke and were destroyed with it; the first: {2}",
                          made.size(), old.name_, firstStillbornMaker_);
    stillborn_.clear();
}

bool World::LoadSceneNow(const std::string& name) {
    auto entry = std::find_if(registry_.begin(), registry_.end(), [&](const SceneEntry& e) { return e.name == name; });
    if (entry == registry_.end()) {
        Debug::LogError("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        return false;
    }
    // Builder and index are copied out before the teardown, whose callbacks may register scenes
    // and invalidate the iterator.
    SceneBuilder builder = entry->builder;
    int buildIndex = static_cast<int>(entry - registry_.begin());

    TearDown(*active_);
    // Held until the function returns, so that the handlers below receive a valid old scene. They
    // run when the new scene is already active but still empty.
    std::unique_ptr<Scene> old = std::move(active_);
    old->loaded_ = false;
    auto next = std::make_unique<Scene>();
    next->name_ = name;
    next->buildIndex_ = buildIndex;
    next->handle_ = ++nextSceneHandle_;
    active_ = std::move(next);
    sceneUnloaded.InvokeGuarded(*old);
    activeSceneChanged.InvokeGuarded(*old, *active_);
    // The whole scene is built asleep, so the first Awake can already find every object the
    // builder made. Step keeps a throwing builder from skipping EndConstruction.
    BeginConstruction();
    Step([&] {
        if (builder) builder(*active_);
    });
    EndConstruction();
    // Handlers run after the Awake and OnEnable calls of the new scene but before its Start calls.
    sceneLoaded.InvokeGuarded(*active_, LoadSceneMode::Single);
    RunStarts();
    return true;
}

}  // namespace engine
