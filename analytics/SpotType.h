#pragma once
// The place of the game whose time is being counted; also a parameter of every analytics record.
#include "foundation/enums/EnumText.h"

namespace Analytics {

enum class SpotType : int { Village = 0, Campaign = 1, Arena = 2, None = 3 };

}  // namespace Analytics

template <>
struct EnumNames<Analytics::SpotType> {
    static constexpr std::array<std::string_view, 4> names{"Village", "Campaign", "Arena", "None"};
};
