#pragma once
// The home scene's stand-in art: each screen's colour and the repeating pattern behind the
// strip, so the parallax offset shows.
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

namespace content::shell {

struct ScreenLook {
    const char* name;   // the screen's object and its bottom-bar button
    const char* title;  // what the screen's title plate says
    engine::Color colour;
};

inline constexpr int ScreenCount = 5;
inline constexpr ScreenLook Screens[ScreenCount] = {
    {"Shop", "Shop", {0.86f, 0.55f, 0.16f, 1.0f}},
    {"Army", "Army", {0.72f, 0.2f, 0.26f, 1.0f}},
    {"Main", "Atoll", {0.1f, 0.55f, 0.65f, 1.0f}},
    {"Village", "Village", {0.25f, 0.6f, 0.3f, 1.0f}},
    {"Profile", "Profile", {0.45f, 0.3f, 0.66f, 1.0f}},
};

inline constexpr engine::Color Sand{0.93f, 0.84f, 0.6f, 1.0f};
inline constexpr engine::Color Ink{0.08f, 0.1f, 0.14f, 1.0f};
inline constexpr engine::Color Night{0.05f, 0.12f, 0.2f, 1.0f};
inline constexpr engine::Color BadgeRed{0.9f, 0.15f, 0.15f, 1.0f};
inline constexpr engine::Color Alarm{0.78f, 0.28f, 0.2f, 1.0f};  // close and cancel
inline constexpr engine::Color Dusk{0.0f, 0.0f, 0.0f, 0.6f};

// Diagonal stripes in two sea tones that tile.
std::shared_ptr<engine::Texture2D> WavePattern();

}  // namespace content::shell
