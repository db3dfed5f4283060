/*
 * Sets a sprite and matches the aspect-ratio fitter to its shape in one step. Both public
 * overloads end in Apply and differ only in whether they also choose the fitter's mode.
 */
#include "foundation/layout/ImageRatio.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Utility {
namespace {

// An empty mode leaves the fitter's mode as it is. A null sprite is accepted and gives the ratio
// 1.
void Apply(engine::Image& image, std::shared_ptr<engine::Sprite> sprite,
           std::optional<engine::AspectRatioFitter::AspectMode> mode) {
    auto* fitter = image.GetComponent<engine::AspectRatioFitter>();
    if (!fitter) fitter = &image.gameObject().AddComponent<engine::AspectRatioFitter>();
    // Must come before the sprite is moved into the image below, since a moved-from pointer is
    // null and would give 1. A 200 by 100 sprite gives 2.
    fitter->SetAspectRatio(sprite ? ImageRatio::GetSpriteRatio(*sprite) : 1.0f);
    if (mode) fitter->SetAspectMode(*mode);
    image.SetSprite(std::move(sprite));
}

}  // namespace

void ImageRatio::SetImageWithRatio(engine::Image& image, std::shared_ptr<engine::Sprite> sprite) {
    Apply(image, std::move(sprite), std::nullopt);
}

void ImageRatio::SetImageWithRatio(engine::Image& image, std::shared_ptr<engine::Sprite> sprite,
                                   engine::AspectRatioFitter::AspectMode mode) {
    Apply(image, std::move(sprite), mode);
}

float ImageRatio::GetSpriteRatio(const engine::Sprite& sprite) {
    // The bounds are the pixel rect over pixels per unit on both axes, so the unit cancels out.
    if (sprite.rect.height <= 0.0f) return 1.0f;
    return sprite.rect.width / sprite.rect.height;
}

}  // namespace Utility
