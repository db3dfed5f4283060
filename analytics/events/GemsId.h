#pragma once
// The shop's three Gem packs, as the store names them (spelling as stored).
#include "foundation/enums/EnumText.h"

enum class GemsId : int { crystalls_small_pack = 0, crystalls_medium_pack = 1, crystalls_big_pack = 2 };

template <>
struct EnumNames<GemsId> {
    static constexpr std::array<std::string_view, 3> names{"crystalls_small_pack", "crystalls_medium_pack",
                                                           "crystalls_big_pack"};
};
