/*
 * Turns screen positions and rays into ground points. The mouse, pointer and screen-point casts go
 * through CastFromMainCamera, which builds the camera ray, and the ray overload of Cast does the
 * intersection for all of them. CastRound then scales the mouse's ground point down to a cell.
 */
#include "foundation/geometry/PlaneRay.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

using engine::Vector2;
using engine::Vector3;

bool PlaneRay::CastFromMainCamera(const Vector2& screenPoint, Vector3& point) {
    // Cleared here as well, because without a camera the ray overload that normally clears it is
    // not reached.
    point = Vector3::zero();
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    return Cast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), point);
}

bool PlaneRay::Cast(Vector3& point) {
    const Vector3 mouse = engine::Input::mousePosition();
    return CastFromMainCamera({mouse.x, mouse.y}, point);
}

bool PlaneRay::Cast(const engine::PointerEventData& eventData, Vector3& point) {
    return CastFromMainCamera(eventData.position, point);
}

std::optional<engine::Ray> PlaneRay::Ray(const engine::PointerEventData& eventData) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    return camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
}

bool PlaneRay::Cast(const engine::Ray& ray, Vector3& point) {
    point = Vector3::zero();
    float enter = 0.0f;
    if (!_plane.Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

bool PlaneRay::Cast(const Vector2& screenPoint, Vector3& point) { return CastFromMainCamera(screenPoint, point); }

bool PlaneRay::Cast(const Vector3& position, const Vector3& forward, Vector3& point) {
    return Cast(engine::Ray(position, forward), point);
}

bool PlaneRay::CastRound(Utility::IntVector2& cell) {
    Vector3 point;
    const bool hit = Cast(point);
    // A hit at (12.4, 0, -7.6) divides to (2.48, -1.52) and gives cell (2, -2). Cells are
    // therefore centred on multiples of 5. Cell (0, 0) is also a real cell, so only the return
    // value tells a miss from it.
    cell = hit ? Utility::IntVector2(Vector2(point.x / CellSize, point.z / CellSize)) : Utility::IntVector2();
    return hit;
}
