/*
 * Canvases and marked layout roots sit in two lists of references that may go empty, so code that
 * uses an entry tests it first. Register and MarkLayout compare addresses to keep each object
 * listed once, and a scene change sweeps out the empty entries. Within a frame the order matters:
 * canvases take the screen size, layouts are rebuilt on top of that, and pointer input comes last,
 * so it meets this frame's geometry.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputPointerSource.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UISystem::UISystem() : input_(std::make_shared<InputPointerSource>()) {}

UISystem& UISystem::Get() { return Runtime::Current().System<UISystem>(); }

void UISystem::SetInput(std::shared_ptr<IUIInputSource> input) {
    // Null puts a fresh default source back, so input_ always points at something and is
    // dereferenced elsewhere without a check.
    input_ = input ? std::move(input) : std::make_shared<InputPointerSource>();
}

void UISystem::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::EarlyUpdate) return;
    UpdateCanvases();
    RebuildLayouts();
    EventSystem::ProcessCurrent(*input_);
}

void UISystem::OnSceneChanged(Runtime&) {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::erase_if(dirty_, [](const Ref<RectTransform>& r) { return !r; });
}

void UISystem::Register(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

namespace {
// Sibling indices from the scene root down; the persistent scene sorts after the active one.
std::vector<int> HierarchyKey(const Transform& t) {
    // Filled from the node up and reversed at the end, so keys compare from the scene down.
    // Sibling 2 under root 1 of the active scene collects 2, 1, 0 and becomes {0, 1, 2}; its
    // parent's {0, 1} is a prefix of that and sorts before it.
    std::vector<int> key;
    const Transform* node = &t;
    for (; node->parent(); node = node->parent()) key.push_back(node->GetSiblingIndex());
    const GameObject& root = node->gameObject();
    int rootIndex = 0;
    int sceneIndex = 0;
    if (const Scene* scene = root.scene()) {
        const auto& roots = scene->GetRootGameObjects();
        // A root that is not in the list gets the index one past the last.
        rootIndex = static_cast<int>(std::find(roots.begin(), roots.end(), &root) - roots.begin());
        if (World::HasCurrent() && scene == &World::Current().PersistentScene()) sceneIndex = 1;
    }
    key.push_back(rootIndex);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

std::vector<Canvas*> UISystem::SortedCanvases() {
    struct Entry {
        Canvas* canvas;
        int order;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (&c->sortingCanvas() != c) continue;  // drawn and hit as part of its parent canvas
        entries.push_back({c, c->sortingOrder(), HierarchyKey(c->transform())});
    }
    // The hierarchy key only breaks ties: order 0 comes before order 5 wherever the two canvases
    // sit.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void UISystem::UpdateCanvases() {
    const Vector2 screen = input_->ScreenSize();
    for (auto& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) c->FitToScreen(screen);
}

void UISystem::MarkLayout(RectTransform& root) {
    for (auto& r : dirty_)
        if (r.Get() == &root) return;
    dirty_.emplace_back(root);
}

void UISystem::RebuildLayouts() {
    // Rebuilding can mark nothing new (marks are off meanwhile), so one pass empties the list.
    std::vector<Ref<RectTransform>> roots;
    // The loop walks a local list while dirty_ is already empty. An inactive root is dropped here
    // rather than kept, so it needs a new mark to be rebuilt later.
    roots.swap(dirty_);
    for (auto& r : roots)
        if (RectTransform* rt = r.Get(); rt && rt->gameObject().activeInHierarchy()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

}  // namespace engine
