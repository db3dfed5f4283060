/*
 * Holds a line's points, widths and colours as plain data, with bounds checks on access by index:
 * a bad index writes nothing and reads back a default Vector3.
 */
#pragma once
// A polyline with widths and colours from its start to its end, in world or local space.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    std::shared_ptr<Material> sharedMaterial;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // A negative count becomes 0, because cast to size_t it would ask for an enormous vector.
    // Growing from 2 to 4 keeps points 0 and 1 and appends two default ones.
    void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, const Vector3& p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<std::size_t>(i)] = p;
    }
    Vector3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[static_cast<std::size_t>(i)] : Vector3(); }
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
};

}  // namespace engine
