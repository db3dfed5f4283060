/*
 * Fills the widget from the shared sprite list and the chest config. The picture and the label are
 * each optional, and a missing one skips only its own part.
 */
#include "army/ChestCard.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/config/Configs.h"
#include "foundation/layout/ImageRatio.h"

void ChestCard::SetChestType(Enums::ChestType chestType) {
    // Stored before the lookups, so ChestType() reports the new type even when no picture or name
    // can be shown.
    chestType_ = chestType;
    if (engine::Image* image = _chestImage.Get())
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>())
            Utility::ImageRatio::SetImageWithRatio(*image, Drawable(sprites->FindChestSprite(chestType)),
                                                   engine::AspectRatioFitter::AspectMode::FitInParent);
    if (engine::Text* text = _text.Get()) {
        // A failed lookup is logged, and the label keeps its earlier text; the picture is already
        // set by then.
        try {
            text->SetText(Configs::Instance().GetChest(chestType, 0)->name);
        } catch (const std::exception& e) {
            engine::Debug::LogError("[ChestCard] {0}", std::string(e.what()));
        }
    }
}

// Lasts until the next SetChestType, which writes the config name over it.
void ChestCard::SetCustomText(const std::string& text) {
    if (engine::Text* label = _text.Get()) label->SetText(text);
}

void ChestCard::ShowText(bool show) {
    if (engine::Text* label = _text.Get()) label->SetEnabled(show);
}
