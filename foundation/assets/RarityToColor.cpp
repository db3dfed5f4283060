/*
 * Four getters share one linear search and differ only in the column they read and the fallback
 * they return.
 */
#include "foundation/assets/RarityToColor.h"

// The first row of a rarity wins. The pointer aims into the vector, so callers copy the value out
// at once and do not keep it.
const RarityAndColor* RarityToColor::Find(Rarity rarity) const {
    for (const auto& row : _rarityAndColor) {
        if (row.rarity == rarity) return &row;
    }
    return nullptr;
}

engine::Color RarityToColor::GetColorForRarity(Rarity rarity) const {
    const auto* row = Find(rarity);
    return row ? row->color : engine::Color::clear();
}

engine::Color RarityToColor::GetGradientForRarity(Rarity rarity) const {
    const auto* row = Find(rarity);
    return row ? row->gradientColor : engine::Color::clear();
}

Sprite RarityToColor::GetSpriteForRarity(Rarity rarity) const {
    const auto* row = Find(rarity);
    return row ? row->raritySprite : Sprite{};
}

Sprite RarityToColor::GetSpriteForFond(Rarity rarity) const {
    const auto* row = Find(rarity);
    return row ? row->rarityFond : Sprite{};
}
