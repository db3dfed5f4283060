#pragma once
// The size of the game's screen in pixels and the part of it not covered by notches or bars.
// The platform sets them; tests may too. The safe area is the whole screen unless set.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();
};

}  // namespace engine
