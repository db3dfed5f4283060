#pragma once
// Where a ray from the screen, a pointer or a transform meets the ground plane y = 0, and the
// village cell under the mouse. Every Cast first sets the point to (0, 0, 0) and leaves it so on
// a miss, which includes there being no main camera to cast from.
#include <optional>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/geometry/IntVector2.h"

namespace engine {
class PointerEventData;
}

class PlaneRay {
public:
    // The world size of a village cell.
    static constexpr float CellSize = 5.0f;

    // Through the main camera at the current mouse position.
    static bool Cast(engine::Vector3& point);
    static bool Cast(const engine::PointerEventData& eventData, engine::Vector3& point);
    // The main camera's ray through the event's current position; none without a main camera.
    static std::optional<engine::Ray> Ray(const engine::PointerEventData& eventData);
    static bool Cast(const engine::Ray& ray, engine::Vector3& point);
    // Through the main camera at a screen point in pixels.
    static bool Cast(const engine::Vector2& screenPoint, engine::Vector3& point);
    static bool Cast(const engine::Vector3& position, const engine::Vector3& forward, engine::Vector3& point);
    // The cell under the mouse, (round(x / 5), round(z / 5)) halves to even; (0, 0) on a miss.
    static bool CastRound(Utility::IntVector2& cell);

    static const engine::Plane& GroundPlane() { return _plane; }

private:
    static bool CastFromMainCamera(const engine::Vector2& screenPoint, engine::Vector3& point);
    static inline const engine::Plane _plane{engine::Vector3::up(), engine::Vector3::zero()};
};
