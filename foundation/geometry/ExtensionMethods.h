#pragma once
// Small conversions between 3D points and their plane coordinates, and stretching a UI rect.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

class ExtensionMethods {
public:
    // Ground-plane coordinates.
    static engine::Vector2 ToXZ(const engine::Vector3& v) { return {v.x, v.z}; }
    static engine::Vector2 ToXY(const engine::Vector3& v) { return {v.x, v.y}; }
    // Anchors (0, 0)-(1, 1) and zero offsets: the rect covers its parent exactly.
    static void SetFilled(engine::RectTransform& rect);
};
