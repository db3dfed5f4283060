#pragma once
// An axis-aligned 2D rectangle: (x, y) is its bottom-left (min) corner, in screen/UI units.
#include <ostream>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect zero() { return {}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Min edges are inside and max edges outside, so rects tiling a grid never both claim a
    // point. A rect with negative width or height is taken as spanning the same area.
    constexpr bool Contains(const Vector2& point) const {
        const float x0 = Mathf::Min(xMin(), xMax()), x1 = Mathf::Max(xMin(), xMax());
        const float y0 = Mathf::Min(yMin(), yMax()), y1 = Mathf::Max(yMin(), yMax());
        return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
    }
    // True when the interiors share some area; rects that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }

    // (0, 0) is the min corner and (1, 1) the max corner; coordinates are clamped to 0..1.
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
        return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalized.x), Mathf::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
    }
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x),
                Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    std::string ToString() const {
        return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
    }
    friend std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << r.ToString(); }
};

}  // namespace engine
