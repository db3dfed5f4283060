#pragma once
// Delivers one event to the handlers of one object: every live, enabled component on it that
// implements the handler interface, in component order. An exception from a handler is logged
// and the remaining handlers still run.
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls fn(handler, data) for every handler of type H on target; true when there was one.
    template <class H, class Data, class F>
    static bool Execute(GameObject* target, Data& data, F&& fn) {
        if (!target) return false;
        Ref<GameObject> alive(target);
        bool any = false;
        // Handles, so that a handler destroying a later one at once only skips it.
        std::vector<std::pair<H*, Ref<Component>>> handlers;
        for (H* h : target->GetComponents<H>()) handlers.emplace_back(h, Ref<Component>(dynamic_cast<Component*>(h)));
        for (auto& [h, ref] : handlers) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            any = true;
            try {
                fn(*h, data);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
            if (!alive) break;  // a handler destroyed the object
        }
        return any;
    }
    // The same with the interface's own method.
    template <class H, class Data>
    static bool Execute(GameObject* target, Data& data) {
        return Execute<H>(target, data, [](H& h, Data& d) { Call(h, d); });
    }

    // Delivers to the first object from target upwards that handles H; returns that object.
    template <class H, class Data>
    static GameObject* ExecuteHierarchy(GameObject* target, Data& data) {
        GameObject* handler = GetEventHandler<H>(target);
        if (handler) Execute<H>(handler, data);
        return handler;
    }

    template <class H>
    static bool CanHandleEvent(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (H* h : go->GetComponents<H>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The first object from target upwards with a live handler of type H, or nothing.
    template <class H>
    static GameObject* GetEventHandler(GameObject* target) {
        for (GameObject* go = target; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
            if (CanHandleEvent<H>(go)) return go;
        return nullptr;
    }

private:
    template <class H, class Data>
    static void Call(H& h, Data& d) {
        if constexpr (std::is_same_v<H, IPointerEnterHandler>) h.OnPointerEnter(d);
        else if constexpr (std::is_same_v<H, IPointerExitHandler>) h.OnPointerExit(d);
        else if constexpr (std::is_same_v<H, IPointerDownHandler>) h.OnPointerDown(d);
        else if constexpr (std::is_same_v<H, IPointerUpHandler>) h.OnPointerUp(d);
        else if constexpr (std::is_same_v<H, IPointerClickHandler>) h.OnPointerClick(d);
        else if constexpr (std::is_same_v<H, IInitializePotentialDragHandler>) h.OnInitializePotentialDrag(d);
        else if constexpr (std::is_same_v<H, IBeginDragHandler>) h.OnBeginDrag(d);
        else if constexpr (std::is_same_v<H, IDragHandler>) h.OnDrag(d);
        else if constexpr (std::is_same_v<H, IEndDragHandler>) h.OnEndDrag(d);
        else if constexpr (std::is_same_v<H, IDropHandler>) h.OnDrop(d);
        else if constexpr (std::is_same_v<H, IScrollHandler>) h.OnScroll(d);
        else if constexpr (std::is_same_v<H, ISelectHandler>) h.OnSelect(d);
        else if constexpr (std::is_same_v<H, IDeselectHandler>) h.OnDeselect(d);
        else static_assert(sizeof(H) == 0, "not an event handler interface");
    }
};

}  // namespace engine
