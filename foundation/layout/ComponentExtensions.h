#pragma once
// Group operations on a UI element: an action on every component of a kind below it, and
// clearing its children.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ComponentExtensions {
public:
    // On the component's own object and all descendants, active objects only, depth first.
    template <class T>
    static void SetActionsInChildren(const engine::Component& component, const std::function<void(T&)>& action) {
        for (T* found : component.gameObject().GetComponentsInChildren<T>(false)) action(*found);
    }

    // At once, not at the end of the frame.
    static void DestroyAllChildren(engine::Component& component);
};
