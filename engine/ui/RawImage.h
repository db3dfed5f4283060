#pragma once
// A texture drawn in a rect through a UV window; render textures show 3D views this way.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void PopulateMesh(std::vector<UIVertex>& vertices) const override {
        AddQuad(vertices, rectMin(), rectMax(), color_, uvRect.min(), uvRect.max());
    }

private:
    Vector2 rectMin() const;
    Vector2 rectMax() const;
};

}  // namespace engine
