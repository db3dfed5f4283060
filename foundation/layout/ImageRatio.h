#pragma once
// Shows a sprite in an image without distorting it, through the image's aspect-ratio fitter.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/AspectRatioFitter.h"

namespace engine {
class Image;
}

namespace Utility {

class ImageRatio {
public:
    // Adds a fitter to the image's object when it has none.
    static void SetImageWithRatio(engine::Image& image, std::shared_ptr<engine::Sprite> sprite);
    static void SetImageWithRatio(engine::Image& image, std::shared_ptr<engine::Sprite> sprite,
                                  engine::AspectRatioFitter::AspectMode mode);
    // Width over height of the sprite's bounds; 1 for a sprite without height, which has no shape to keep.
    static float GetSpriteRatio(const engine::Sprite& sprite);
};

}  // namespace Utility
