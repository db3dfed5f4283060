#pragma once
// What kind of battle the next battle scene builds.
#include "foundation/enums/EnumText.h"

enum class GameType : int {
    Usual = 0,
    Training = 1,
    Tutorial = 2,
    TutorialSecond = 3,
    Campaign = 4,
    Invalid = 5,
};

template <>
struct EnumNames<GameType> {
    static constexpr std::array<std::string_view, 6> names{
        "Usual", "Training", "Tutorial", "TutorialSecond", "Campaign", "Invalid"
    };
};
