#pragma once
// A sprite as the catalogues hand it out. No art ships yet, so a sprite is a placeholder the
// renderer can draw: a name, a flat colour and a short label. A sprite without a name is none,
// the same as an empty sprite slot in an editor list.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/render/Sprite.h"

struct Sprite {
    std::string name;
    engine::Color color;
    std::string label;

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// What an image draws for a catalogue sprite: its labelled tile, shared by name; none for none.
inline std::shared_ptr<engine::Sprite> Drawable(const Sprite& sprite) {
    if (!sprite) return nullptr;
    return engine::PlaceholderArt::Tile(sprite.name, sprite.color, sprite.label);
}
