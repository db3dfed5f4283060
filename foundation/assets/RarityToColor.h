#pragma once
// The look of each rarity: its colour, gradient colour, badge sprite and background sprite.
// A rarity without a row gets transparent black or no sprite, silently.
#include <vector>

#include "engine/math/Color.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/Sprite.h"
#include "foundation/enums/Rarity.h"

struct RarityAndColor {
    Rarity rarity{};
    engine::Color color;
    engine::Color gradientColor;
    Sprite raritySprite;
    Sprite rarityFond;  // background sprite
};

class RarityToColor : public DataAsset {
public:
    RarityToColor() = default;
    explicit RarityToColor(std::vector<RarityAndColor> rarityAndColor) : _rarityAndColor(std::move(rarityAndColor)) {}

    engine::Color GetColorForRarity(Rarity rarity) const;
    engine::Color GetGradientForRarity(Rarity rarity) const;
    Sprite GetSpriteForRarity(Rarity rarity) const;
    Sprite GetSpriteForFond(Rarity rarity) const;

private:
    const RarityAndColor* Find(Rarity rarity) const;

    std::vector<RarityAndColor> _rarityAndColor;
};
