#pragma once
// How far a temple's titan has grown.
#include "foundation/enums/EnumText.h"

enum class TitanPhase : int {
    Thin = 0,
    Big = 1,
};

template <>
struct EnumNames<TitanPhase> {
    static constexpr std::array<std::string_view, 2> names{
        "Thin", "Big"
    };
};
