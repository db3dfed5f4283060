/*
 * Clears a component's children in two passes, collecting references first and destroying
 * afterwards.
 */
#include "foundation/layout/ComponentExtensions.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void ComponentExtensions::DestroyAllChildren(engine::Component& component) {
    // Copied first: destroying a child changes the list being walked.
    std::vector<engine::Ref<engine::GameObject>> children;
    // The references are tested again before use, because destroying one child may take a later
    // one with it.
    for (engine::Transform* child : component.transform().children()) children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (child) engine::DestroyImmediate(*child);
}
