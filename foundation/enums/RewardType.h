#pragma once
// Which reward rule a battle pays out with.
#include "foundation/enums/EnumText.h"

enum class RewardType : int {
    Usual = 0,
    Training = 1,
    TutorialFirstBattle = 2,
    TutorialSecondBattle = 3,
    Campaign = 4,
};

template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::string_view, 5> names{
        "Usual", "Training", "TutorialFirstBattle", "TutorialSecondBattle", "Campaign"
    };
};
