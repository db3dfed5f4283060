#pragma once
// Conversions between screen pixels and UI rects. Without a camera a screen point is the world
// point (x, y) looking along +Z, which is what screen-space canvases use.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;
class IScreenCamera;

class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const IScreenCamera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const IScreenCamera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const IScreenCamera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const IScreenCamera* camera, const Vector3& world);
};

}  // namespace engine
