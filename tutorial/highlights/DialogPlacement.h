/*
 * Numbers the bubble positions and gives each its text name.
 */
#pragma once
// Where a tutorial speech bubble sits on the screen.
#include "foundation/enums/EnumText.h"

enum class DialogPlacement : int {
    BottomLeft = 0,
    BottomCenter = 1,
    BottomRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    TopLeft = 6,
    TopRight = 7,
    TopCenter = 8,
    TopBottomCenter = 9,
    TopTopCenter = 10,
    ProgressDialog = 11,
};

template <>
struct EnumNames<DialogPlacement> {
    // Listed in value order, so TopCenter, value 8, is names[8]; a new placement needs its name
    // here and a larger array size.
    static constexpr std::array<std::string_view, 12> names{
        "BottomLeft", "BottomCenter", "BottomRight", "CenterLeft", "Center", "CenterRight",
        "TopLeft", "TopRight", "TopCenter", "TopBottomCenter", "TopTopCenter", "ProgressDialog"};
};
