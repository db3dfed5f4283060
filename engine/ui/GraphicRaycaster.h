#pragma once
// Lets its canvas receive pointers: finds the graphics under a screen point, front first.
// Graphics under a canvas group that blocks no raycasts, or outside an enclosing mask, are
// skipped. A full-screen receiver behind the UI is just a raycast target at the bottom.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class Transform;

class GraphicRaycaster : public Component {
public:
    // Appends this canvas's hits in back-to-front order.
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& out, int canvasIndex) const;

private:
    void Visit(const Transform& t, const Canvas& canvas, const Vector2& point, bool blocks,
               std::vector<RaycastResult>& out, int canvasIndex, int& depth) const;
};

}  // namespace engine
