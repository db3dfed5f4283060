/*
 * Fills a reward widget from a resource type and an amount. Picture and text are independent:
 * without an image or a sprite list the amount is still written, so 250 reads "+250".
 */
#include "army/ResourceCard.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/layout/ImageRatio.h"

void ResourceCard::SetReward(ResourceType type, int count) {
    if (engine::Image* image = _image.Get())
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>())
            Utility::ImageRatio::SetImageWithRatio(*image, Drawable(sprites->FindResourceSprite(type)),
                                                   engine::AspectRatioFitter::AspectMode::FitInParent);
    if (engine::Text* text = _text.Get()) text->SetText("+" + std::to_string(count));
}
