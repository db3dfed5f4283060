#pragma once
// The currencies; their names are the preference keys of the player's stock.
#include "foundation/enums/EnumText.h"

enum class ResourceType : int {
    Logs = 0,
    Treasures = 1,
    Boards = 2,
    Coins = 3,
    Gems = 4,
};

template <>
struct EnumNames<ResourceType> {
    static constexpr std::array<std::string_view, 5> names{
        "Logs", "Treasures", "Boards", "Coins", "Gems"
    };
};
