#pragma once
// Minimal image assets for the UI until the renderer provides its own: a texture (a file or a
// render target) and a sprite cut from it. Plain shared objects, not scene objects.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
    bool isRenderTexture = false;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                       // in texture pixels
    Vector2 pivot{0.5f, 0.5f};       // normalised within rect
    float pixelsPerUnit = 100.0f;

    // Size in world units, as the sprite's bounds report it.
    Vector2 boundsSize() const { return rect.size() / pixelsPerUnit; }

    static std::shared_ptr<Sprite> Create(std::string name, float width, float height, float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->texture = std::make_shared<Texture2D>(Texture2D{s->name, static_cast<int>(width), static_cast<int>(height), false});
        s->rect = Rect(0.0f, 0.0f, width, height);
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

// How a graphic is shaded; the front end maps names to shaders.
struct Material {
    std::string name;
    bool greyscale = false;

    // The shared material that draws in shades of grey (locked items, disabled cards).
    static const std::shared_ptr<const Material>& Greyscale();
};

}  // namespace engine
