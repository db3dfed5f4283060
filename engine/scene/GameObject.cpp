/*
 * Creates, finds and attaches through the current World. Searches go through the active scene's
 * roots first, then the persistent scene's, visiting each parent before its children. Activation
 * and attachment are handed to the World once the object's own bookkeeping is done.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return World::Current().CreateGameObject(std::move(name)); }

GameObject& GameObject::Create(std::string name, Transform& parent) {
    return World::Current().CreateGameObject(std::move(name), &parent);
}

namespace {
template <class Pred>
GameObject* FindIn(GameObject& go, Pred& pred) {
    // An inactive object ends the search of its whole branch, as nothing below it can be active in
    // the hierarchy.
    if (!go.activeInHierarchy()) return nullptr;
    if (pred(go)) return &go;
    for (Transform* child : go.transform().children())
        if (GameObject* found = FindIn(child->gameObject(), pred)) return found;
    return nullptr;
}

// Returns the first match, so when both scenes hold an active object that fits, the active scene's
// wins.
template <class Pred>
GameObject* FindFirst(Pred pred) {
    World& w = World::Current();
    for (Scene* scene : {&w.GetActiveScene(), &w.PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = FindIn(*root, pred)) return found;
    return nullptr;
}

void CollectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectTagged(child->gameObject(), tag, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindFirst([&](GameObject& go) { return go.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](GameObject& go) { return go.CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World& w = World::Current();
    for (Scene* scene : {&w.GetActiveScene(), &w.PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects()) CollectTagged(*root, tag, out);
    return out;
}

void GameObject::SetActive(bool active) { World::Current().OnSetActive(*this, active); }

Scene* GameObject::scene() const {
    // Climbs to the root because only a root's scene_ is kept; a child's own field can't be relied
    // on.
    const GameObject* root = &transform_->root().gameObject();
    return root->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set and the component stored before the World hears of it, so code run by
    // OnAttached can already use gameObject() and find it with GetComponent. The reference stays
    // valid if the vector grows, since only the unique_ptrs move.
    c.owner_ = this;
    components_.push_back(std::move(component));
    World::Current().OnAttached(c);
}

}  // namespace engine
