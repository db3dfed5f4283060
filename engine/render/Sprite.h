#pragma once
// A rectangle of a texture drawn as a flat image, with its pivot and pixels per world unit.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                       // pixels of the texture
    Vector2 pivot{0.5f, 0.5f};       // normalised within rect
    float pixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        if (texture) s->name = texture->name;
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

}  // namespace engine
