#pragma once
// One UI hit under a screen point: the object hit and where it sorts. Larger sort keys are
// nearer the viewer.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    int sortingOrder = 0;
    int canvasIndex = 0;  // the canvas's place among all canvases, bottom first
    int depth = 0;        // hierarchy order within the canvas, back first
    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
