#pragma once
// The shape of a highlight's hole and the side its arrow points from.
#include "foundation/enums/EnumText.h"

namespace UI::Highlights {

enum class HighlightMode : int { Circle = 0, Box = 1 };
enum class ArrowDirection : int { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

}  // namespace UI::Highlights

template <>
struct EnumNames<UI::Highlights::HighlightMode> {
    static constexpr std::array<std::string_view, 2> names{"Circle", "Box"};
};
template <>
struct EnumNames<UI::Highlights::ArrowDirection> {
    static constexpr std::array<std::string_view, 5> names{"None", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
};
