#include "engine/ui/LayoutRebuilder.h"

#include <limits>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

template <class T>
bool HasLive(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (auto* comp = dynamic_cast<Component*>(c); comp && comp->isActiveAndEnabled()) return true;
    return false;
}

template <class T, class F>
void ForLive(const GameObject& go, F&& f) {
    for (T* c : go.GetComponents<T>())
        if (auto* comp = dynamic_cast<Component*>(c); comp && comp->isActiveAndEnabled()) f(*c);
}

void CalcInputs(RectTransform& rt, bool horizontal) {
    for (Transform* child : rt.children())
        if (auto* crt = dynamic_cast<RectTransform*>(child); crt && crt->gameObject().activeInHierarchy()) CalcInputs(*crt, horizontal);
    ForLive<ILayoutElement>(rt.gameObject(), [&](ILayoutElement& e) {
        if (horizontal) e.CalculateLayoutInputHorizontal();
        else e.CalculateLayoutInputVertical();
    });
}

void SetLayouts(RectTransform& rt, bool horizontal) {
    auto apply = [&](ILayoutController& c) {
        if (horizontal) c.SetLayoutHorizontal();
        else c.SetLayoutVertical();
    };
    ForLive<ILayoutSelfController>(rt.gameObject(), apply);
    ForLive<ILayoutGroup>(rt.gameObject(), apply);
    for (Transform* child : rt.children())
        if (auto* crt = dynamic_cast<RectTransform*>(child); crt && crt->gameObject().activeInHierarchy()) SetLayouts(*crt, horizontal);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (!Runtime::HasCurrent()) return;
    UISystem& ui = UISystem::Get();
    if (ui.rebuilding()) return;
    // The root is the topmost of the chain of layout groups that size this rect.
    RectTransform* root = &rect;
    for (auto* p = dynamic_cast<RectTransform*>(root->parent()); p && HasLive<ILayoutGroup>(p->gameObject());
         p = dynamic_cast<RectTransform*>(p->parent()))
        root = p;
    ui.MarkLayout(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (!Runtime::HasCurrent()) return;
    UISystem& ui = UISystem::Get();
    const bool outer = !ui.rebuilding();
    ui.SetRebuilding(true);
    try {
        CalcInputs(rect, true);
        SetLayouts(rect, true);
        CalcInputs(rect, false);
        SetLayouts(rect, false);
    } catch (...) {
        if (outer) ui.SetRebuilding(false);
        throw;
    }
    if (outer) ui.SetRebuilding(false);
}

void LayoutRebuilder::RebuildMarked() {
    if (Runtime::HasCurrent()) UISystem::Get().RebuildLayouts();
}

bool LayoutRebuilder::rebuilding() { return Runtime::HasCurrent() && UISystem::Get().rebuilding(); }

namespace {
float Property(const RectTransform& rt, float (ILayoutElement::*get)() const, float fallback) {
    float value = fallback;
    int best = std::numeric_limits<int>::min();
    ForLive<ILayoutElement>(rt.gameObject(), [&](ILayoutElement& e) {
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
    return std::max(GetMinSize(rt, axis), pref);
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return Property(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

}  // namespace engine
