#pragma once
// A texture or a render texture drawn in a rect through a UV window; 3D views show this way.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    // Drawn instead of `texture` when set: a camera's view.
    std::shared_ptr<RenderTexture> renderTexture;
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
