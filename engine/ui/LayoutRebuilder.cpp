/*
 * Finds which subtree a layout change affects and rebuilds it in four walks: horizontal inputs,
 * widths, vertical inputs, heights. A rebuild first gathers the active objects into a tree of
 * nodes and publishes it through g_cache, where size queries and ignore checks find their
 * components without casting again. Outside a rebuild the same queries scan the live components.
 * The rebuilding flag in UISystem suppresses new marks while controllers move rects.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

template <class T>
bool HasLive(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
}

// The layout parts of one object, gathered once per rebuild: casting every component to every
// layout interface for every size query is what a rebuild would otherwise spend its time on.
struct LayoutNode {
    RectTransform* rect = nullptr;
    bool ignoreLayout = false;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> groups;
    std::vector<LayoutNode*> children;
};

struct LayoutCache {
    // A deque keeps existing nodes in place as it grows; the map, the child lists and references
    // held during recursion all point at them.
    std::deque<LayoutNode> nodes;
    std::unordered_map<const RectTransform*, LayoutNode*> byRect;
};

LayoutCache* g_cache = nullptr;  // the rebuild in progress, if any

LayoutNode& Gather(LayoutCache& cache, RectTransform& rt) {
    LayoutNode& node = cache.nodes.emplace_back();
    node.rect = &rt;
    cache.byRect[&rt] = &node;
    for (const auto& up : rt.gameObject().components()) {
        Component* c = up.get();
        if (!c->isActiveAndEnabled()) continue;
        const UIRoles& roles = UIRoles::Of(*c);
        if (roles.layoutElement) node.elements.push_back(dynamic_cast<ILayoutElement*>(c));
        if (roles.layoutIgnorer && dynamic_cast<ILayoutIgnorer*>(c)->ignoreLayout()) node.ignoreLayout = true;
        // A component with both roles is listed once, as a self controller, so its setters do not
        // run twice.
        if (roles.layoutSelfController) node.selfControllers.push_back(dynamic_cast<ILayoutSelfController*>(c));
        else if (roles.layoutGroup) node.groups.push_back(dynamic_cast<ILayoutGroup*>(c));
    }
    // Children that ignore layout are gathered too, since their own subtrees still need laying
    // out.
    for (Transform* child : rt.children())
        if (auto* crt = dynamic_cast<RectTransform*>(child); crt && crt->gameObject().activeInHierarchy())
            node.children.push_back(&Gather(cache, *crt));
    return node;
}

void CalcInputs(LayoutNode& node, bool horizontal) {
    // Children go first because a parent group sums sizes that they have just computed.
    for (LayoutNode* child : node.children) CalcInputs(*child, horizontal);
    for (ILayoutElement* e : node.elements) {
        if (horizontal) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

void SetLayouts(LayoutNode& node, bool horizontal) {
    // An object fixes its own size before its groups divide it, and parents finish before
    // children, whose space depends on them.
    for (auto* list : {&node.selfControllers, &node.groups})
        for (ILayoutController* c : *list) {
            if (horizontal) c->SetLayoutHorizontal();
            else c->SetLayoutVertical();
        }
    for (LayoutNode* child : node.children) SetLayouts(*child, horizontal);
}

template <class F>
void ForElements(const RectTransform& rt, F&& f) {
    // A rect outside the gathered subtree falls through to the live scan.
    if (g_cache) {
        auto it = g_cache->byRect.find(&rt);
        if (it != g_cache->byRect.end()) {
            for (ILayoutElement* e : it->second->elements) f(*e);
            return;
        }
    }
    for (const auto& c : rt.gameObject().components())
        if (c->isActiveAndEnabled())
            if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) f(*e);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (!Runtime::HasCurrent()) return;
    UISystem& ui = UISystem::Get();
    // Rects change as a result of the rebuild itself, and marking those changes would queue
    // further rebuilds.
    if (ui.rebuilding()) return;
    // The root is the topmost of the chain of layout groups that size this rect.
    RectTransform* root = &rect;
    // Climbs while the direct parent has a live group and stops at the first gap, as a group
    // beyond it does not size this chain.
    for (auto* p = dynamic_cast<RectTransform*>(root->parent()); p && HasLive<ILayoutGroup>(p->gameObject());
         p = dynamic_cast<RectTransform*>(p->parent()))
        root = p;
    ui.MarkLayout(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (!Runtime::HasCurrent()) return;
    UISystem& ui = UISystem::Get();
    // Only the outermost call clears the flag. A nested call puts back the previous cache, so the
    // rebuild around it continues with its own nodes.
    const bool outer = !ui.rebuilding();
    ui.SetRebuilding(true);
    LayoutCache cache;
    LayoutCache* previous = g_cache;
    g_cache = &cache;
    auto restore = [&] {
        g_cache = previous;
        if (outer) ui.SetRebuilding(false);
    };
    try {
        LayoutNode& root = Gather(cache, rect);
        CalcInputs(root, true);
        SetLayouts(root, true);
        // Vertical inputs wait for the final widths, because a height may depend on them.
        CalcInputs(root, false);
        SetLayouts(root, false);
    } catch (...) {
        // The cache lives on this stack frame, so g_cache must be reset before the exception
        // leaves it.
        restore();
        throw;
    }
    restore();
}

void LayoutRebuilder::RebuildMarked() {
    if (Runtime::HasCurrent()) UISystem::Get().RebuildLayouts();
}

bool LayoutRebuilder::IgnoresLayout(const RectTransform& rect) {
    if (g_cache) {
        auto it = g_cache->byRect.find(&rect);
        if (it != g_cache->byRect.end()) return it->second->ignoreLayout;
    }
    for (const auto& c : rect.gameObject().components())
        if (c->isActiveAndEnabled())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && ig->ignoreLayout()) return true;
    return false;
}

bool LayoutRebuilder::rebuilding() { return Runtime::HasCurrent() && UISystem::Get().rebuilding(); }

namespace {
// The highest priority with a non-negative value wins, and equal priorities take the larger. If
// priority 0 reports 80 and priority 1 reports 30, the result is 30; if priority 1 reports -1, it
// is 80. The fallback applies when nothing sets a value.
float Property(const RectTransform& rt, float (ILayoutElement::*get)() const, float fallback) {
    float value = fallback;
    int best = std::numeric_limits<int>::min();
    ForElements(rt, [&](ILayoutElement& e) {
        int priority = e.layoutPriority();
        if (priority < best) return;
        float v = (e.*get)();
        if (v < 0.0f) return;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    });
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return Property(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    float pref = Property(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f);
    // Preferred size never drops below the minimum: minimum 50 with preferred 30 gives 50.
    return std::max(GetMinSize(rt, axis), pref);
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return Property(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

}  // namespace engine
