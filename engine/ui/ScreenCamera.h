#pragma once
// The projection the UI needs from a camera; the renderer's camera implements it.
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class IScreenCamera {
public:
    virtual ~IScreenCamera() = default;
    virtual Vector2 WorldToScreenPoint(const Vector3& world) const = 0;
    virtual Ray ScreenPointToRay(const Vector2& screen) const = 0;
};

}  // namespace engine
