/*
 * Builds UI objects in the current world by making a plain object and swapping its transform for a
 * rectangle one; canvases start from the same path and get their components on top.
 */
#include "engine/ui/UI.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

GameObject& UI::CreateUIObject(std::string name, Transform* parent) {
    GameObject& go = World::Current().CreateGameObject(std::move(name), parent);
    MakeRect(go);
    return go;
}

RectTransform& UI::MakeRect(GameObject& object) {
    // An object that already has a RectTransform is returned as it is, so a second call changes
    // nothing.
    if (auto* rt = dynamic_cast<RectTransform*>(&object.transform())) return *rt;
    RectTransform& rt = World::Current().ReplaceTransform<RectTransform>(object);
    rt.Recalculate();
    // A rect parent may lay out its children, so its layout has to be worked out again with the
    // new one.
    if (auto* p = dynamic_cast<RectTransform*>(rt.parent())) LayoutRebuilder::MarkLayoutForRebuild(*p);
    return rt;
}

Canvas& UI::CreateCanvas(std::string name, int sortingOrder) {
    GameObject& go = CreateUIObject(std::move(name));
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    go.AddComponent<CanvasScaler>();
    go.AddComponent<GraphicRaycaster>();
    return canvas;
}

RectTransform& UI::Rect(GameObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(&object.transform())) return *rt;
    throw std::logic_error("'" + object.name() + "' is not a UI object");
}

}  // namespace engine
