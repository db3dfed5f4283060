#pragma once
// The chest kinds sold in the shop and given as rewards.
#include "foundation/enums/EnumText.h"

namespace Enums {

enum class ChestType : int {
    SmallBox = 0,
    LargeBox = 1,
    HugeBox = 2,
};

}  // namespace Enums

template <>
struct EnumNames<Enums::ChestType> {
    static constexpr std::array<std::string_view, 3> names{
        "SmallBox", "LargeBox", "HugeBox"
    };
};
