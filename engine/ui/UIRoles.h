#pragma once
// Which UI parts a component type plays, worked out once per concrete type. Layout and
// raycasts visit every component of every UI object each frame; a failed dynamic_cast walks the
// whole class hierarchy, so they ask this first and cast only what will succeed.
namespace engine {

class Component;

struct UIRoles {
    bool graphic = false;
    bool canvasGroup = false;
    bool clipper = false;
    bool canvas = false;
    bool layoutElement = false;
    bool layoutSelfController = false;
    bool layoutGroup = false;
    bool layoutIgnorer = false;

    static const UIRoles& Of(const Component& component);
};

}  // namespace engine
