#include "village/Wall.h"

#include <cmath>

#include "engine/math/Mathf.h"

Utility::IntVector2 Wall::ToSpecPos(const engine::Vector3& point) {
    const float rx = point.x / 5.0f;
    const float rz = point.z / 5.0f;
    const int a = engine::Mathf::RoundToInt(rx);
    const int b = engine::Mathf::RoundToInt(rz);
    const float dx = rx - static_cast<float>(a);
    const float dz = rz - static_cast<float>(b);
    // The larger remainder picks the axis; a point on a cell centre gets its positive z edge.
    if (std::fabs(dx) > std::fabs(dz)) return {2 * a + (dx >= 0 ? 1 : -1), 2 * b};
    return {2 * a, 2 * b + (dz >= 0 ? 1 : -1)};
}

void Wall::SetWorldPosition(const engine::Vector3& point) { SetPosition(ToSpecPos(point)); }

void Wall::SetPosition(Utility::IntVector2 place) {
    MoveAnim(place);
    _position = place;
    onValuesChanged_.InvokeGuarded();
}
