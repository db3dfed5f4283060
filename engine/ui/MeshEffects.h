#pragma once
// Vertex effects for graphics: a drop shadow, an outline (four shadows) and a two-colour
// gradient across the rect. They change the mesh the front end draws; hit tests ignore them.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Shadow : public Component, public IMeshModifier {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
    void ModifyMesh(std::vector<UIVertex>& vertices) override;

protected:
    // Puts an offset copy of the original vertices in front (drawn first, so behind).
    void AddCopy(std::vector<UIVertex>& out, const std::vector<UIVertex>& original, const Vector2& offset) const;
};

class Outline : public Shadow {
public:
    void ModifyMesh(std::vector<UIVertex>& vertices) override;
};

class UIGradient : public Component, public IMeshModifier {
public:
    enum class Direction { Vertical, Horizontal };
    Direction direction = Direction::Vertical;
    Color color1 = Color::white();  // top, or left
    Color color2 = Color::black();  // bottom, or right
    void ModifyMesh(std::vector<UIVertex>& vertices) override;
};

}  // namespace engine
