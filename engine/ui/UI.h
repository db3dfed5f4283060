#pragma once
// Making UI objects: game objects whose transform is a RectTransform, and ready-made canvases.
#include <string>

#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;

class UI {
public:
    // A new object with a RectTransform, under `parent` (a root without one).
    static GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);
    // Gives a freshly made object (a template's root, say) a RectTransform.
    static RectTransform& MakeRect(GameObject& object);
    // A root canvas with a scaler and a raycaster.
    static Canvas& CreateCanvas(std::string name, int sortingOrder = 0);
    // The RectTransform of a UI object; throws for a plain object.
    static RectTransform& Rect(GameObject& object);
};

}  // namespace engine
