/*
 * Turns a screen point into a point on a rect by casting a ray at the rect's plane. The
 * conversions build on each other: the world point is found first, then taken into the rect's
 * local space, then tested against its bounds. A false result leaves the output argument
 * unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    const Vector3 normal = rect.rotation() * Vector3::back();
    const Vector3 origin = rect.position();
    Vector3 from, dir;
    if (camera) {
        Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        from = ray.origin;
        dir = ray.direction;
    } else {
        // The start depth only has to lie on the line of sight. For an unrotated rect at z = 5 the
        // ray starts at z = -995, t comes out as 1000, and the hit is at z = 5.
        from = Vector3(screenPoint.x, screenPoint.y, origin.z - 1000.0f);
        dir = Vector3::forward();
    }
    const float denom = Vector3::Dot(normal, dir);
    if (std::fabs(denom) < 1e-6f) return false;  // looking along the rect's plane
    // The normal's sign cancels out between the two dot products, so the rect may face either way.
    const float t = Vector3::Dot(normal, origin - from) / denom;
    worldPoint = from + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // Both the local point and rect() have the pivot as origin, so they compare directly; a failed
    // conversion counts as outside.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return Vector2(world.x, world.y);
    Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

}  // namespace engine
