#pragma once
// A sprite as the catalogues hand it out. No art ships yet, so a sprite is a placeholder the
// renderer can draw: a name, a flat colour and a short label. A sprite without a name is none,
// the same as an empty sprite slot in an editor list.
#include <string>

#include "engine/math/Color.h"

struct Sprite {
    std::string name;
    engine::Color color;
    std::string label;

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};
