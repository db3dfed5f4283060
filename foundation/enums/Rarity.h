#pragma once
// Unit rarity; chests draw from one pool per rarity (Unique never drops).
#include "foundation/enums/EnumText.h"

enum class Rarity : int {
    Common = 0,
    Rare = 1,
    Unique = 2,
    Epic = 3,
    Legendary = 4,
};

template <>
struct EnumNames<Rarity> {
    static constexpr std::array<std::string_view, 5> names{
        "Common", "Rare", "Unique", "Epic", "Legendary"
    };
};
