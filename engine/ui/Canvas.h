#pragma once
// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its rect is the
// screen size divided by the scale factor and one canvas unit is scaleFactor pixels, so world
// coordinates under it are screen pixels. Enabled = drawn; raycasts also need a GraphicRaycaster.
#include "engine/scene/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // For screen-space-camera canvases: the camera the front end draws it with. Placement and
    // raycasts stay in screen pixels either way.
    Ref<Camera> worldCamera;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with overrideSorting sorts on its own; without, it is part of its parent.
    bool overrideSorting = false;

    float scaleFactor() const { return scaleFactor_; }
    // Used when the object has no CanvasScaler; a scaler overwrites it every frame.
    void SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The canvas that decides this one's sort: itself when root or overriding, else its parent's.
    Canvas& sortingCanvas();
    RectTransform& rectTransform() const;

    // Fits a root canvas to a screen of `size` pixels.
    void FitToScreen(const Vector2& size);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
